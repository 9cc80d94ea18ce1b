#pragma once
// A Modbus TCP I/O module on loopback for the light-module tests: a libmodbus
// server on its own thread, on a port the kernel chose, answering every
// station connection from one register map. The test reads the coils and
// registers back and sets the discrete inputs; every request is recorded.

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vyktest {

class TModbusPeer
{
public:
    TModbusPeer() = default;
    ~TModbusPeer();
    TModbusPeer(const TModbusPeer &) = delete;
    TModbusPeer &operator=(const TModbusPeer &) = delete;

    // Port 0: one the kernel chooses; a given port lets a test plug the module in again.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }

    bool coil(int address);
    void setCoil(int address, bool on);
    quint16 reg(int address);
    void setReg(int address, quint16 value);
    void setInput(int address, bool on);
    // The requests received so far (MBAP header and PDU), oldest first.
    QList<QByteArray> requests();
    // The function codes of the requests received so far.
    QList<int> functions();
    void clearRequests();

private:
    void run();

    void *m_ctx = nullptr;     // modbus_t
    void *m_mapping = nullptr; // modbus_mapping_t
    int m_listen = -1;
    quint16 m_port = 0;
    std::mutex m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    QList<QByteArray> m_requests;
};

} // namespace vyktest
