/*
 * Runs each reading on its own thread and brings the result back through a queued call, where a
 * ticket number decides whether it still counts. Load and Cancel both raise the ticket, so a
 * reading started earlier no longer matches.
 */
#include "ui/MapLoader.h"

#include <algorithm>
#include <utility>

namespace kestrovan {

MapLoader::MapLoader(QObject* parent) : QObject(parent) {}

MapLoader::~MapLoader()
{
    // A finished thread deletes itself, which turns its QPointer null; those left are waited for.
    for (const QPointer<QThread>& thread : m_threads) {
        if (thread) {
            thread->wait();
        }
    }
}

void MapLoader::Cancel()
{
    ++m_ticket;
    m_busy = false;
}

void MapLoader::Load(const QString& path, double sizeMetres)
{
    const std::uint64_t ticket = ++m_ticket;
    m_busy = true;
    m_threads.erase(std::remove_if(m_threads.begin(), m_threads.end(),
                                   [](const QPointer<QThread>& thread) { return thread.isNull(); }),
                    m_threads.end());
    QThread* thread = QThread::create([this, ticket, path, sizeMetres] {
        MapReading reading = ReadMapImage(path, sizeMetres);
        // Handed to this object's thread; a reading that a later one superseded is dropped there.
        QMetaObject::invokeMethod(
            this,
            [this, ticket, reading = std::move(reading)] {
                // If ticket 1 finishes after Load has issued ticket 2, its result is dropped and
                // the loader stays busy.
                if (ticket == m_ticket) {
                    m_busy = false;
                    emit Read(reading);
                }
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.emplace_back(thread);
    thread->start(QThread::LowPriority);
}

} // namespace kestrovan
