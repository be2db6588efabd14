#include "ui/CKestrovanApp.h"

#include <QStringList>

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
        const QString templatePath = TemplateArgument(arguments());
        if (!templatePath.isEmpty()) {
            dialog.OpenTemplateFile(templatePath);
        }
        // Whether CLOSE, Enter or Escape ended the run makes no difference.
        dialog.exec();
    }
    return 0;
}

QString CKestrovanApp::TemplateArgument(const QStringList& arguments)
{
    return arguments.size() > 1 ? arguments.at(1) : QString();
}

} // namespace kestrovan
