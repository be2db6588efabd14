/*
 * Holds the main window together with its dialog units and configuration store. The constructor
 * builds the controls and keeps the units for later resizes. OnInitDialog and LoadConfiguration
 * are not called by this class, so a derived dialog has to run them.
 */
#include "ui/EnhancedIOBaseDlg.h"

#include "text/FileOps.h"
#include "text/StatusTexts.h"
#include "ui/AppIcon.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogResource.h"
#include "ui/ProgramLocation.h"

namespace kestrovan {

EnhancedIOBaseDlg::EnhancedIOBaseDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_appIcon(ApplicationIcon())
{
    m_dialogUnits = BuildDialog(*this, MainDialogResource());
}

EnhancedIOBaseDlg::~EnhancedIOBaseDlg()
{
    // The write-back happens here, once the modal run is over.
    m_config.reset();
}

std::string EnhancedIOBaseDlg::GetProgramDirectory()
{
    return DirectoryPart(ProgramLocation::ExecutablePath());
}

void EnhancedIOBaseDlg::OnInitDialog()
{
    setWindowIcon(m_appIcon);
    m_programDirectory = GetProgramDirectory();
}

void EnhancedIOBaseDlg::LoadConfiguration(const ProgramLayout& layout)
{
    m_layout = layout;
    m_defaultsFilePath = layout.defaultsPath;
    m_config = std::make_unique<ConfigStore>(m_defaultsFilePath, ConfigStoreOptionsFor(layout));
    // Both files must load. After a failure the store still exists, so a non-null Config() does
    // not mean ConfigLoaded().
    m_configLoaded = m_config->DefaultsLoaded() && m_config->ProgramConfigLoaded();
    if (!m_configLoaded) {
        m_lastError = status::kConfigLoadFailure;
    }
}

void EnhancedIOBaseDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Uses the units BuildDialog returned, which may be wider than the font alone would give.
    PlaceControls(*this, MainDialogResource(), m_dialogUnits);
}

} // namespace kestrovan
