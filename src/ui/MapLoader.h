#pragma once

#include <cstdint>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include "ui/MapImage.h"

namespace kestrovan {

/** Reads map pictures on a thread of their own, so that a large one never stalls the window. */
class MapLoader : public QObject
{
    Q_OBJECT

public:
    explicit MapLoader(QObject* parent = nullptr);
    // Waits for a reading still running: its thread must not outlive what it reports to.
    ~MapLoader() override;
    MapLoader(const MapLoader&) = delete;
    MapLoader& operator=(const MapLoader&) = delete;

    // Starts reading; Read follows on this object's thread. A reading started before and still running is
    // superseded: what it reads is dropped.
    void Load(const QString& path, double sizeMetres);
    // Whatever a reading still running reads is dropped.
    void Cancel();
    // A reading is running whose result will be reported.
    bool Busy() const { return m_busy; }

signals:
    void Read(const kestrovan::MapReading& reading);

private:
    std::uint64_t m_ticket = 0;
    bool m_busy = false;
    std::vector<QPointer<QThread>> m_threads;
};

} // namespace kestrovan
