#include "ui/CKestrovanApp.h"

#include "ui/AppIcon.h"
#include "ui/CKestrovanDlg.h"

namespace kestrovan {

CKestrovanApp::CKestrovanApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kestrovan"));
    // Ties the window to the installed kestrovan.desktop, so that the desktop shows its name and icon for it.
    setDesktopFileName(QStringLiteral("kestrovan"));
    setWindowIcon(ApplicationIcon());
}

int CKestrovanApp::InitInstance()
{
    {
        CKestrovanDlg dialog;
        // Whether CLOSE, Enter or Escape ended the run makes no difference.
        dialog.exec();
    }
    return 0;
}

} // namespace kestrovan
