#pragma once

#include <memory>
#include <string>

#include <QDialog>
#include <QIcon>

#include "config/ConfigStore.h"
#include "config/ProgramLayout.h"
#include "ui/DialogBuilder.h"

namespace kestrovan {

/** The program's base for tool dialogs: the window of dialog resource 102, the program directory and the one
 *  configuration store. */
class EnhancedIOBaseDlg : public QDialog
{
    Q_OBJECT

public:
    // Destroying the configuration store writes the program configuration file back.
    ~EnhancedIOBaseDlg() override;

    // The directory of the running program's file with its final separator; empty when the path is unknown.
    static std::string GetProgramDirectory();

    const std::string& ProgramDirectory() const { return m_programDirectory; }
    const std::string& DefaultsFilePath() const { return m_defaultsFilePath; }
    // The layout the configuration was loaded from.
    const ProgramLayout& Layout() const { return m_layout; }
    const std::string& LastError() const { return m_lastError; }
    bool ConfigLoaded() const { return m_configLoaded; }
    // The store, or null before LoadConfiguration.
    const ConfigStore* Config() const { return m_config.get(); }

protected:
    // Builds the window and its controls from dialog resource 102.
    EnhancedIOBaseDlg();

    // Runs once the controls exist: sets the window icon and finds the program directory.
    virtual void OnInitDialog();
    // Creates the one store from the layout's files; m_configLoaded tells whether both files loaded.
    void LoadConfiguration(const ProgramLayout& layout);
    // Places the controls for the new size: the lists take the extra room.
    void resizeEvent(QResizeEvent* event) override;

    QIcon m_appIcon;
    DialogUnits m_dialogUnits;
    std::unique_ptr<ConfigStore> m_config;
    std::string m_defaultsFilePath;
    ProgramLayout m_layout;
    bool m_configLoaded = false;
    std::string m_programDirectory;
    std::string m_lastError;
};

} // namespace kestrovan
