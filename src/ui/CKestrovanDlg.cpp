#include "ui/CKestrovanDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "config/ProgramDirectories.h"
#include "config/ProgramLayout.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"
#include "template/BaseCopy.h"
#include "template/TemplateLoader.h"
#include "text/StatusTexts.h"
#include "ui/ControlText.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogResource.h"
#include "ui/FileChooser.h"

namespace kestrovan {

namespace {

constexpr const char* kFallbackText = "N/A";

// The dialog's control with the id, as the widget type that the resource makes of it.
template <typename T> T* Bind(const QWidget& dialog, int id)
{
    T* control = qobject_cast<T*>(FindControl(dialog, id));
    Q_ASSERT(control != nullptr);
    return control;
}

} // namespace

CKestrovanDlg::CKestrovanDlg()
{
    m_statusList = Bind<QListWidget>(*this, control::kStatusList);
    m_newXEdit = Bind<QLineEdit>(*this, control::kNewX);
    m_newYEdit = Bind<QLineEdit>(*this, control::kNewY);
    m_rotationEdit = Bind<QLineEdit>(*this, control::kRotation);
    m_templatePathEdit = Bind<QLineEdit>(*this, control::kTemplatePath);
    m_chooseTemplateButton = Bind<QPushButton>(*this, control::kChooseTemplate);
    m_generateButton = Bind<QPushButton>(*this, control::kGenerate);
    m_resetButton = Bind<QPushButton>(*this, control::kReset);
    m_pointsList = Bind<QListWidget>(*this, control::kPointsList);

    connect(m_chooseTemplateButton, &QPushButton::clicked, this, &CKestrovanDlg::OnChooseTemplate);
    connect(m_generateButton, &QPushButton::clicked, this, &CKestrovanDlg::OnGenerate);
    connect(m_resetButton, &QPushButton::clicked, this, &CKestrovanDlg::OnReset);
    connect(Bind<QPushButton>(*this, control::kMakePoints), &QPushButton::clicked, this, &CKestrovanDlg::OnMakePoints);
    connect(Bind<QPushButton>(*this, control::kDumpToFile), &QPushButton::clicked, this, &CKestrovanDlg::OnDumpToFile);
    // CLOSE ends the modal run as Escape does; Enter in any edit presses it, being the default button.
    connect(Bind<QPushButton>(*this, control::kClose), &QPushButton::clicked, this, &QDialog::accept);

    OnInitDialog();
}

CKestrovanDlg::~CKestrovanDlg() = default;

void CKestrovanDlg::OnInitDialog()
{
    EnhancedIOBaseDlg::OnInitDialog();
    SetEnablingState(EnablingState::InitializationFailed);

    LoadConfiguration(ChooseProgramLayout(ReadLayoutInputs(m_programDirectory)));
    const ProgramDirectories directories = ResolveProgramDirectories(*m_config, m_layout);
    m_systemDirectory = directories.systemDirectory;
    m_outputDirectory = directories.outputDirectory;
    if (!directories.error.empty()) {
        m_configLoaded = false;
        Report(*m_statusList, directories.error);
        return;
    }

    Report(*m_statusList, status::kInitOk);
    Report(*m_statusList, LayoutStatusLine(m_layout, m_outputDirectory));
    SetEnablingState(EnablingState::Ready);
    m_outputFileNumber = 0;
}

void CKestrovanDlg::OnChooseTemplate()
{
    m_templateLines.clear();
    m_templateReport = TemplateReport();
    SetTemplatePathText(std::string());
    m_templateFilePath = ChooseFile("sqf");
    if (m_templateFilePath.empty()) {
        Report(*m_statusList, status::kNoFileSelected);
        return;
    }
    if (!LoadTemplate()) {
        // Nothing was loaded: the window stays ready so that another file can be chosen.
        return;
    }
    SetTemplatePathText(m_templateFilePath);
}

void CKestrovanDlg::OnReset()
{
    m_templateLines.clear();
    m_templateReport = TemplateReport();
    SetTemplatePathText(std::string());
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    SetEnablingState(EnablingState::Ready);
}

void CKestrovanDlg::OnGenerate()
{
    BaseCopyRequest request;
    request.lines = &m_templateLines;
    request.centerX = m_centerX;
    request.centerY = m_centerY;
    request.typedX = ReadEditNumber(*this, control::kNewX);
    request.typedNorthToSouth = ReadEditNumber(*this, control::kNewY);
    request.rotation = ReadEditNumber(*this, control::kRotation);
    request.templatePath = m_templateFilePath;
    request.outputDirectory = m_outputDirectory;

    const BaseCopyResult result = WriteBaseCopy(request, m_outputFileNumber);
    if (result.rotated && result.status == BaseCopyResult::Status::Created) {
        for (const std::string& line : RotationReportLines(m_templateReport)) {
            Report(*m_statusList, line);
        }
    }
    Report(*m_statusList, result.statusLine);
}

void CKestrovanDlg::OnMakePoints()
{
    // Reading a field has no side effect, so all five are read first and the core checks them in order.
    const float originX = ReadEditNumber(*this, control::kOriginX);
    const float originY = ReadEditNumber(*this, control::kOriginY);
    const float distance = ReadEditNumber(*this, control::kDistance);
    const float angle = ReadEditNumber(*this, control::kAngle);
    const std::int32_t count = ReadPointCount(*this, control::kPointCount);

    const PointLineResult result = MakePointLine(originX, originY, distance, angle, count);
    if (result.refused) {
        Report(*m_pointsList, result.refusal);
        return;
    }
    ShowLines(*m_pointsList, result.lines);
}

void CKestrovanDlg::OnDumpToFile()
{
    const std::string pointsFile = m_config ? m_config->GetValue("POINTS_FILE") : std::string();
    const PointsFileResult result = WriteListBoxToFile(*m_pointsList, PointsFilePath(m_outputDirectory, pointsFile));
    Report(*m_statusList, result.statusLine);
}

std::string CKestrovanDlg::ChooseFile(const std::string& extension)
{
    const std::string filter = "Files of type (*." + extension + ") (*." + extension + ")";
    return Utf16ToUtf8(FileChooser::GetOpenFileName(this, Utf8ToUtf16(filter)));
}

void CKestrovanDlg::SetTemplatePathText(const std::string& text)
{
    m_templatePathEdit->setText(Utf8ToUtf16(text));
}

bool CKestrovanDlg::LoadTemplate()
{
    LoadedTemplate loaded = LoadTemplateFile(m_templateFilePath);
    m_templateReport = loaded.report;
    if (!loaded.readable) {
        m_templateLines.clear();
        m_centerX = 0.0f;
        m_centerY = 0.0f;
        Report(*m_statusList, status::kCannotReadTemplate);
        return false;
    }
    m_templateLines = std::move(loaded.lines);
    m_centerX = loaded.centerX;
    m_centerY = loaded.centerY;
    SetEnablingState(EnablingState::TemplateLoaded);
    Report(*m_statusList, status::kTemplateLoaded);
    for (const std::string& line : LoadReportLines(loaded.report, m_centerX, m_centerY)) {
        Report(*m_statusList, line);
    }
    return true;
}

void CKestrovanDlg::SetEnablingState(EnablingState state)
{
    const bool loaded = state == EnablingState::TemplateLoaded;
    const bool ready = state == EnablingState::Ready;
    m_templatePathEdit->setEnabled(ready || loaded);
    m_newXEdit->setEnabled(loaded);
    m_newYEdit->setEnabled(loaded);
    m_rotationEdit->setEnabled(loaded);
    m_chooseTemplateButton->setEnabled(ready);
    m_generateButton->setEnabled(loaded);
    m_resetButton->setEnabled(loaded);
}

void CKestrovanDlg::Report(QListWidget& list, const std::string& line)
{
    AddStatusLine(list, line, false, kFallbackText, false);
}

void CKestrovanDlg::ShowLines(QListWidget& list, const std::vector<std::string>& lines)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        texts.append(Utf8ToUtf16(line));
    }
    list.clear();
    list.addItems(texts);
    if (list.count() > 0) {
        list.setCurrentRow(list.count() - 1);
        list.scrollToBottom();
    }
}

PointsFileResult CKestrovanDlg::WriteListBoxToFile(const QListWidget& list, const std::string& path)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i) {
        lines.push_back(GetListBoxLine(list, i));
    }
    return WritePointsFile(path, lines);
}

} // namespace kestrovan
