#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace kestrovan {

/**
 * Watches one file and says so once it has been quiet for a moment after a change: an editor may save in several
 * steps, and one that saves by writing a new file and renaming it over the old ends the watch on the old file,
 * so the watch is taken up again on the file now at the path.
 */
class FileWatcher : public QObject
{
    Q_OBJECT

public:
    FileWatcher(int pauseMs, QObject* parent);

    // Watches the file at the path; an empty path watches nothing and forgets a change still waiting.
    void Watch(const QString& path);

signals:
    // The file changed and has been quiet for the pause since.
    void changed();

private:
    void OnPauseOver();

    QFileSystemWatcher* m_watcher;
    QTimer* m_pause;
    QString m_path;
};

} // namespace kestrovan
