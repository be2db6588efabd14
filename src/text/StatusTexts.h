#pragma once

namespace kestrovan {

// The texts the program reports, shared by the window and the command-line tool.
namespace status {
inline constexpr const char* kConfigReadFail = "Error: configuration data file read fail.";
inline constexpr const char* kNoSystemPath = "Error: cannot define system path.";
inline constexpr const char* kNoOutputPath = "Error: cannot define output path.";
inline constexpr const char* kNoNorthToSouthOrigin = "Error: cannot define north-to-south origin.";
inline constexpr const char* kInitOk = "Initialization successful.";
inline constexpr const char* kNoFileSelected = "No file selected.";
inline constexpr const char* kTemplateLoaded = "Template file loaded.";
inline constexpr const char* kTemplateReloaded = "Template file reloaded.";
inline constexpr const char* kCannotReadTemplate = "Error: cannot read template file.";
inline constexpr const char* kFileCreated = "File created: ";
inline constexpr const char* kCannotCreateFile = "Error: cannot create file: ";
inline constexpr const char* kCannotCreateFolder = "Error: cannot create folder: ";
inline constexpr const char* kNoHomeFolder = "Error: cannot find the home folder.";
inline constexpr const char* kNoUserFolders = "Error: cannot find the user's AppData and Documents folders.";
inline constexpr const char* kCenterOutOfRange = "Error: new center out of range.";
inline constexpr const char* kCannotReadPointsFile = "Error: cannot read points file: ";
// After the file that holds a copy at every point: "Copies: N".
inline constexpr const char* kCopiesPrefix = "Copies: ";
// "Positions: N, center: X , Y" and the warnings about what a copy leaves where it was.
inline constexpr const char* kPositionsPrefix = "Positions: ";
inline constexpr const char* kCenterPart = ", center: ";
inline constexpr const char* kWarningPrefix = "Warning: ";
inline constexpr const char* kNotePrefix = "Note: ";
// Each count line has a phrase for one and one for more; ", on line(s) L1, L2." follows.
inline constexpr const char* kPositionWillNotMove = " position will not move";
inline constexpr const char* kPositionsWillNotMove = " positions will not move";
inline constexpr const char* kPositionOrHeadingWillNotMove = " position or heading will not move";
inline constexpr const char* kPositionsOrHeadingsWillNotMove = " positions or headings will not move";
inline constexpr const char* kArrayLooksLikeAPosition = " array looks like a position but will not move";
inline constexpr const char* kArraysLookLikePositions = " arrays look like positions but will not move";
inline constexpr const char* kPlaceholderStays = " placeholder position at 0 , 0 stays as it is";
inline constexpr const char* kPlaceholdersStay = " placeholder positions at 0 , 0 stay as they are";
inline constexpr const char* kNoPositionFound = "Warning: no position found; the copy will not move anything.";
inline constexpr const char* kNothingIsTurned = "Warning: nothing moves, so nothing is turned.";
inline constexpr const char* kNegativeDistance = "Cannot use negative distance.";
inline constexpr const char* kDistanceTooSmall = "Distance value too small.";
inline constexpr const char* kAngleTooLarge = "Angle > 180.";
inline constexpr const char* kTooFewPoints = "Points < 1";
inline constexpr const char* kTooManyPoints = "Points > 100000";
inline constexpr const char* kCoordinatesOutOfRange = "Coordinates out of range.";
inline constexpr const char* kConfigLoadFailure = "Configuration file load failure.";
// The window's state file could not be written; the path follows.
inline constexpr const char* kCannotSaveWindowState = "Error: cannot save the window's state: ";
// A key the user changed in the configuration file while the program ran: "Kept your value of KEY ...".
inline constexpr const char* kKeptUserValuePrefix = "Kept your value of ";
inline constexpr const char* kKeptUserValueSuffix = ", changed in the configuration file while the window was open.";
} // namespace status

} // namespace kestrovan
