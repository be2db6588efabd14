#include "ui/FileWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace kestrovan {

FileWatcher::FileWatcher(int pauseMs, QObject* parent)
    : QObject(parent), m_watcher(new QFileSystemWatcher(this)), m_pause(new QTimer(this))
{
    m_pause->setSingleShot(true);
    m_pause->setInterval(pauseMs);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_pause, qOverload<>(&QTimer::start));
    connect(m_pause, &QTimer::timeout, this, &FileWatcher::OnPauseOver);
}

void FileWatcher::Watch(const QString& path)
{
    const QStringList watched = m_watcher->files();
    if (!watched.isEmpty() && !watched.contains(path)) {
        m_watcher->removePaths(watched);
    }
    m_path = path;
    if (path.isEmpty()) {
        m_pause->stop();
        return;
    }
    if (!m_watcher->files().contains(path) && QFileInfo(path).isFile()) {
        m_watcher->addPath(path);
    }
}

void FileWatcher::OnPauseOver()
{
    // A save that replaced the file ended the watch on the old one: the new one is watched from now on.
    Watch(m_path);
    emit changed();
}

} // namespace kestrovan
