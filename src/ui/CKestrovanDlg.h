#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "template/TemplateLine.h"
#include "template/TemplateReport.h"
#include "ui/EnhancedIOBaseDlg.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestrovan {

struct PointsFileResult;

/** The program's one window: base duplication from a template, and point lines along a bearing. */
class CKestrovanDlg final : public EnhancedIOBaseDlg
{
    Q_OBJECT

public:
    /** Which template controls may be used. */
    enum class EnablingState
    {
        InitializationFailed, // all six off
        Ready,                // a template can be chosen
        TemplateLoaded        // a copy can be generated, or RESET pressed
    };

    // Builds the window and runs its initialization, so the status list already holds its first line.
    CKestrovanDlg();
    ~CKestrovanDlg() override;

    const std::string& SystemDirectory() const { return m_systemDirectory; }
    const std::string& OutputDirectory() const { return m_outputDirectory; }
    const std::string& TemplateFilePath() const { return m_templateFilePath; }
    const std::vector<TemplateLine>& TemplateLines() const { return m_templateLines; }
    float CenterX() const { return m_centerX; }
    float CenterY() const { return m_centerY; }
    std::int32_t OutputFileNumber() const { return m_outputFileNumber; }

protected:
    void OnInitDialog() override;

private slots:
    void OnChooseTemplate();
    void OnReset();
    void OnGenerate();
    void OnMakePoints();
    void OnDumpToFile();

private:
    // Full path of the file the user chose among those with the extension (no dot), or empty text on cancel.
    std::string ChooseFile(const std::string& extension);
    void SetTemplatePathText(const std::string& text);
    // Reads m_templateFilePath into m_templateLines and the centre, and reports what it found in the status list
    // ("Template file loaded.", the positions and the warnings), or that the file cannot be read (false).
    bool LoadTemplate();
    void SetEnablingState(EnablingState state);
    // Reports one line the way every command does: appended and selected.
    void Report(QListWidget& list, const std::string& line);
    // Replaces the list's lines in one batch and selects the last one.
    void ShowLines(QListWidget& list, const std::vector<std::string>& lines);
    PointsFileResult WriteListBoxToFile(const QListWidget& list, const std::string& path);

    std::string m_systemDirectory;
    std::string m_outputDirectory;
    std::vector<TemplateLine> m_templateLines;
    TemplateReport m_templateReport; // what loading found; a turned copy reports from it again
    std::string m_templateFilePath;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    std::int32_t m_outputFileNumber = 0;

    QListWidget* m_statusList = nullptr;
    QLineEdit* m_templatePathEdit = nullptr;
    QLineEdit* m_newXEdit = nullptr;
    QLineEdit* m_newYEdit = nullptr;
    QLineEdit* m_rotationEdit = nullptr;
    QPushButton* m_chooseTemplateButton = nullptr;
    QPushButton* m_generateButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QListWidget* m_pointsList = nullptr;
};

} // namespace kestrovan
