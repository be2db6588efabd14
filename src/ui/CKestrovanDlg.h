#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "ui/MapImage.h"
#include "workspace/Workspace.h"

class QLineEdit;
class QMimeData;

namespace Ui {
class CKestrovanDlg;
}

class QListWidgetItem;

namespace kestrovan {

class FileWatcher;
class MapLoader;
class PositionFieldPair;

/** The program's one window: a view of the Workspace, which holds the state and the rules. The controls come
 *  from CKestrovanDlg.ui; the handlers read them, call the workspace and show what it answers. */
class CKestrovanDlg final : public QDialog
{
    Q_OBJECT

public:
    // Builds the window, starts the workspace and restores what the last run remembered, so the status list
    // already holds its first lines.
    CKestrovanDlg();
    ~CKestrovanDlg() override;

    const Workspace& Work() const { return m_work; }
    // The file the window keeps its state in between runs (UTF-8), or empty text when there is no place for it.
    std::string StateFilePath() const;
    // How long the window waits after a change to the template file before it reads it again, for editors that
    // save in steps.
    static constexpr int kReloadPauseMs = 300;

    // Loads the template file as Choose Template does with it, when a template may be taken: the file given on
    // the command line.
    void OpenTemplateFile(const QString& path);

    // Saves the window's state and what the run changed in the configuration, then ends the modal run.
    void done(int result) override;

protected:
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
    void OnYConventionChosen(int index);
    void OnGenerateAtPoints();
    // Heights or Unique names changed: the workspace writes the next copies that way.
    void OnCopyStyleChanged();
    // Move look-alikes changed: the template is read again with the new choice, as a reload reads it.
    void OnMoveLookAlikesToggled(bool move);
    // A double click on a warning or note of the status list: every line that stays, with its text.
    void OnStatusLineActivated(QListWidgetItem* item);
    // The preview's drags, keys and menu: the centre and rotation fields follow, or the anchor changes.
    void OnCopyDragStarted();
    void OnCopyDragged(double east, double north);
    void OnCopyNudged(double east, double north);
    void OnTurnDragged(double degrees);
    void OnAnchorChosen(int positionIndex);
    void OnAnchorCleared();
    // Map…: a picture of the terrain under the preview, or none.
    void OnChooseMap();
    void OnMapRead(const kestrovan::MapReading& reading);

private:
    // Appends the workspace's lines to the status list, then shows the workspace as it is now.
    void Show(const ReportLines& lines);
    // The controls after the workspace changed: which may be used.
    void Refresh();
    // The workspace's scene in the preview and, for another template, its path, its watch and the centre fields
    // it fills in.
    void OnWorkspaceChanged(Workspace::Change change);
    void OpenPath(const std::string& path);
    // Full path of the .sqf file the user chose (any case), or empty text on cancel.
    std::string ChooseTemplateFile();
    void WatchTemplate();
    void DescribeFields();
    void FillYConventionBox();
    CentreFields CentreTexts() const;
    // The centre fields as the user would type them, the preview drawn once for both.
    void TypeCentre(const CentreFields& fields);
    // The anchor in the preview, and the centre fields filled in from the template following it.
    void ShowAnchor();
    // Fills the centre fields the workspace fills in from the template, the preview held until both are set.
    void FillCentreFields();
    // Reads the map picture in the background; a failure at start-up is a warning, later an error.
    void LoadMap(const QString& path, double sizeMetres, bool atStartUp);
    // Hands the workspace the fields the preview's copy and the copies at the points follow.
    void UpdatePreviewCopy();
    // Generate at Points needs a template and points.
    void EnableGenerateAtPoints();
    // A red frame on a number field while it holds text that is not a number.
    void MarkNumberField(QLineEdit& edit);
    // The one .sqf file a drag carries, or empty text.
    static QString DraggedTemplate(const QMimeData* data);
    bool TakeTemplateDrag(QEvent* event);
    // Presses the command that Enter in the field stands for; false for a field that has none.
    bool PressForEnter(QObject* field);

    std::unique_ptr<Ui::CKestrovanDlg> m_ui;
    Workspace m_work;
    bool m_filling = false;                  // the window, not the user, is changing the centre fields
    bool m_holdPreview = false;              // both centre fields change at once: the preview follows after the second
    std::optional<CentreFields> m_dragStart; // the centre fields as a drag of the copy found them
    MapLoader* m_mapLoader = nullptr;
    // The map in use, or the remembered one that start-up is still reading: what the next start is to show.
    QString m_mapPath;
    QString m_mapSize;
    bool m_mapAtStartUp = false; // the reading running is the remembered map's
    FileWatcher* m_templateWatcher = nullptr;
    PositionFieldPair* m_centreFields = nullptr;
    PositionFieldPair* m_originFields = nullptr;
};

} // namespace kestrovan
