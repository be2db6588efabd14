#pragma once

#include <QApplication>

namespace kestrovan {

/** The application: runs the main dialog modally and ends when it closes. */
class CKestrovanApp : public QApplication
{
    Q_OBJECT

public:
    CKestrovanApp(int& argc, char** argv);

    // Runs the main dialog until it is closed, then destroys it, which writes the configuration back.
    // Returns the process's exit status.
    int InitInstance();
};

} // namespace kestrovan
