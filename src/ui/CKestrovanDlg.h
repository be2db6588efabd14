#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "template/NorthToSouthOrigin.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"
#include "text/FileOps.h"
#include "ui/EnhancedIOBaseDlg.h"

class QFileSystemWatcher;
class QLineEdit;
class QListView;
class QListWidget;
class QMimeData;
class QPushButton;
class QTimer;

namespace kestrovan {

class PositionFieldPair;
class PreviewPane;
struct BaseCopyRequest;
struct PointsFileResult;

/** The program's one window: base duplication from a template, and point lines along a bearing. */
class CKestrovanDlg final : public EnhancedIOBaseDlg
{
    Q_OBJECT

public:
    /** Which template controls may be used. */
    enum class EnablingState
    {
        InitializationFailed, // all off
        Ready,                // a template can be chosen or dropped
        TemplateLoaded        // a copy can be generated, or RESET pressed
    };

    // Builds the window, runs its initialization and restores what the last run remembered, so the status list
    // already holds its first line.
    CKestrovanDlg();
    ~CKestrovanDlg() override;

    const std::string& SystemDirectory() const { return m_systemDirectory; }
    const std::string& OutputDirectory() const { return m_outputDirectory; }
    const std::string& TemplateFilePath() const { return m_templateFilePath; }
    // The loaded template as the CLI holds it; its positions come in order from ForEachPosition.
    const ParsedTemplate& TemplateLines() const { return m_template; }
    float CenterX() const { return m_centerX; }
    float CenterY() const { return m_centerY; }
    std::int32_t OutputFileNumber() const { return m_outputFileNumber; }
    const NorthToSouthOrigin& YConvention() const { return m_northToSouthOrigin; }
    const std::string& LastTemplateFolder() const { return m_lastTemplateFolder; }
    // The file the window keeps its state in between runs (UTF-8), or empty text when there is no place for it.
    std::string StateFilePath() const;
    // How long the window waits after a change to the template file before it reads it again, for editors that
    // save in steps.
    static constexpr int kReloadPauseMs = 300;

    // Loads the template file as Choose Template does with it, when a template may be chosen: the file given on
    // the command line.
    void OpenTemplateFile(const QString& path);

    // Saves the window's state and what the run changed in the configuration, then ends the modal run.
    void done(int result) override;

protected:
    void OnInitDialog() override;
    // Enter in a field, and template files dragged onto the window or any of its fields.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnChooseTemplate();
    void OnReset();
    void OnGenerate();
    void OnMakePoints();
    void OnDumpToFile();
    // The template file changed on disk, and the pause after it is over.
    void OnTemplateChangedOnDisk();

private:
    // Full path of the file the user chose among those with the extension (no dot), or empty text on cancel.
    std::string ChooseFile(const std::string& extension);
    void SetTemplatePathText(const std::string& text);
    // Reads m_templateFilePath into m_template, the centre and m_templateReport; false when the file cannot
    // be read, and then no template is loaded.
    bool LoadTemplate();
    // Reads m_templateFilePath again. When it reads, it replaces the loaded template and is reported as
    // reloaded, with what was found; when it does not, the loaded template stays and the error is reported.
    bool ReloadTemplate();
    // Makes the template read from the file the loaded one, its stamp taken before the reading.
    void TakeTemplate(ParsedTemplate parsed, const FileStamp& stamp);
    // Watches the template file, again after an editor replaced it; nothing when no template is loaded.
    void WatchTemplate();
    void StopWatchingTemplate();
    // What Choose Template does once m_templateFilePath holds the user's choice, or empty text for none.
    void OpenChosenTemplate();
    // Loads m_templateFilePath and reports it: loadedLine, then the positions and the warnings; a file that cannot
    // be read leaves the window ready for another one.
    bool LoadTemplateAndReport(const char* loadedLine);
    // Shows the template's centre in the centre fields the user left empty.
    void FillEmptyCentreFields();
    void SetEnablingState(EnablingState state);
    // The Y label and the tooltips, which say how the typed Y counts.
    void DescribeFields();
    // The one .sqf file a drag carries, or empty text.
    static QString DraggedTemplate(const QMimeData* data);
    // Answers a drag or drop event that carries a template; false for any other event. A template is taken
    // whenever Choose Template or RESET may be pressed.
    bool TakeTemplateDrag(QEvent* event);
    void OpenDroppedTemplate(const QString& path);
    // Presses the command that Enter in the field stands for; false for a field that has none.
    bool PressForEnter(QObject* field);
    // Reports one line the way every command does: appended and selected.
    void Report(QListWidget& list, const std::string& line);
    // The copy that Generate would write with the fields as they are now.
    BaseCopyRequest RequestFromFields() const;
    // Shows the loaded template in the preview, or nothing when none is loaded.
    void ShowTemplateInPreview();
    // Draws the copy the fields ask for, or none when a centre field holds no number or the rotation field holds
    // text without one (empty, it reads as no turn).
    void UpdatePreviewCopy();

    std::string m_systemDirectory;
    std::string m_outputDirectory;
    ParsedTemplate m_template;
    std::string m_loadFailureReason; // why the last reading of the template failed, when it says
    TemplateReport m_templateReport; // what loading found; a turned copy reports from it again
    std::string m_templateFilePath;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    std::int32_t m_outputFileNumber = 0;
    NorthToSouthOrigin m_northToSouthOrigin;
    FileStamp m_templateStamp; // the template file as it was when loaded
    // The template file as it was when reading it again last failed, so that a change is reported once.
    std::optional<FileStamp> m_failedReloadStamp;
    std::string m_lastTemplateFolder;
    QFileSystemWatcher* m_templateWatcher = nullptr;
    QTimer* m_reloadPause = nullptr;

    QListWidget* m_statusList = nullptr;
    QLineEdit* m_templatePathEdit = nullptr;
    QLineEdit* m_newXEdit = nullptr;
    QLineEdit* m_newYEdit = nullptr;
    QLineEdit* m_rotationEdit = nullptr;
    QPushButton* m_chooseTemplateButton = nullptr;
    QPushButton* m_generateButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QPushButton* m_makePointsButton = nullptr;
    QListView* m_pointsList = nullptr;
    PositionFieldPair* m_centreFields = nullptr;
    PositionFieldPair* m_originFields = nullptr;
    PreviewPane* m_preview = nullptr;
};

} // namespace kestrovan
