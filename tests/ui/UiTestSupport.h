#pragma once

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <optional>
#include <string>

#include "ProgramFolder.h"
#include "TempDir.h"
#include "config/ProgramLayout.h"
#include "text/StatusTexts.h"
#include "ui/CKestrovanDlg.h"
#include "ui/ControlLookup.h"
#include "ui/ControlText.h"
#include "ui/ProgramLocation.h"

// Shows both sides of a failed comparison of UTF-8 texts and file contents, escapes included.
template <> inline char* QTest::toString(const std::string& text)
{
    return QTest::toPrettyCString(text.data(), static_cast<qsizetype>(text.size()));
}

namespace kestrovan::testing {

// The one reading of a file's bytes the suites share, for a path in control text.
inline std::string ReadBytes(const QString& path)
{
    return ReadBytes(path.toStdString());
}

inline bool WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

/** The shared program folder, which the dialog takes as its home. */
class TestProgram
{
public:
    explicit TestProgram(const QString& folderName = QStringLiteral("program"),
                         const std::optional<std::string>& defaults = std::string(kDefaultsText),
                         const std::optional<std::string>& programConfig = std::string(kProgramConfigText))
        : m_folder(folderName.toStdString(), defaults, programConfig)
    {
        ProgramLocation::SetExecutablePathForTesting(Path("kestrovan"));
    }
    ~TestProgram() { ProgramLocation::SetExecutablePathForTesting(std::nullopt); }

    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    // The directory with its final separator, UTF-8, as the program keeps directories.
    std::string Dir() const { return m_folder.DirWithSeparator(); }
    // UTF-8 path of a file below the directory; '/' in the relative path becomes the native separator.
    std::string Path(const std::string& relative) const { return m_folder.File(relative); }
    bool Write(const std::string& relative, const std::string& bytes) const { return m_folder.Write(relative, bytes); }
    std::string Read(const std::string& relative) const { return m_folder.Read(relative); }
    bool Exists(const std::string& relative) const { return m_folder.Exists(relative); }

private:
    ProgramFolder m_folder;
};

// The lines of a good start: initialization, then the layout in use and where output goes.
inline QStringList StartLines(const CKestrovanDlg& dialog)
{
    return {QString::fromLatin1(status::kInitOk),
            QString::fromStdString(LayoutStatusLine(dialog.Work().Layout(), dialog.Work().OutputDirectory()))};
}

// The dialog's control with the object name from its .ui layout; a name it does not hold ends the test run.
template <typename T> T& Control(const QWidget& dialog, const char* name)
{
    T* control = qobject_cast<T*>(FindControl(dialog, name));
    if (control == nullptr) {
        qFatal("no control %s of class %s", name, T::staticMetaObject.className());
    }
    return *control;
}

inline QStringList Lines(const QWidget& dialog, const char* listName)
{
    const QAbstractItemModel& model = *Control<QListView>(dialog, listName).model();
    QStringList lines;
    for (int i = 0; i < model.rowCount(); ++i) {
        lines.append(model.index(i, 0).data(Qt::DisplayRole).toString());
    }
    return lines;
}

// Row of the selected line of the list, or -1 when none is selected.
inline int SelectedRow(const QWidget& dialog, const char* listName)
{
    const auto selected = Control<QListView>(dialog, listName).selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.front().row() : -1;
}

inline void Type(const QWidget& dialog, const char* editName, const QString& text)
{
    Control<QLineEdit>(dialog, editName).setText(text);
}

// Presses the button as a user would; false when it is disabled and nothing happened.
[[nodiscard]] inline bool Press(const QWidget& dialog, const char* buttonName)
{
    auto& button = Control<QPushButton>(dialog, buttonName);
    if (!button.isEnabled()) {
        return false;
    }
    button.click();
    return true;
}

// The enabling of the seven template controls, readable in a failure message.
inline QString Enabling(const QWidget& dialog)
{
    const std::pair<const char*, const char*> controls[] = {{"templatePathEdit", "path"},
                                                            {"newXEdit", "x"},
                                                            {"newYEdit", "y"},
                                                            {"rotationEdit", "rot"},
                                                            {"chooseTemplateButton", "choose"},
                                                            {"generateButton", "generate"},
                                                            {"resetButton", "reset"}};
    QStringList parts;
    for (const auto& [control, shown] : controls) {
        parts.append(QStringLiteral("%1:%2").arg(QLatin1String(shown), Control<QWidget>(dialog, control).isEnabled()
                                                                           ? QStringLiteral("on")
                                                                           : QStringLiteral("off")));
    }
    return parts.join(QLatin1Char(' '));
}

inline const QString kFailedState = QStringLiteral("path:off x:off y:off rot:off choose:off generate:off reset:off");
inline const QString kReadyState = QStringLiteral("path:on x:off y:off rot:off choose:on generate:off reset:off");
inline const QString kLoadedState = QStringLiteral("path:on x:on y:on rot:on choose:off generate:on reset:on");

} // namespace kestrovan::testing
