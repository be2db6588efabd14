#pragma once

#include <QApplication>

namespace kestrovan {

/** The application: runs the main dialog modally and ends when it closes. */
class CKestrovanApp : public QApplication
{
    Q_OBJECT

public:
    CKestrovanApp(int& argc, char** argv);

    // Runs the main dialog until it is closed, then destroys it, which writes the configuration back. A template
    // named on the command line is loaded first. Returns the process's exit status.
    int InitInstance();

    // The template named on the command line ("kestrovan FILE", as "Open with" starts it), or empty text. Qt's own
    // options are gone from the arguments by then; anything after the file is ignored.
    static QString TemplateArgument(const QStringList& arguments);
};

} // namespace kestrovan
