/*
 * Serves Modbus TCP from one background thread that waits on the listening socket and all client
 * sockets together. The libmodbus context belongs to that thread while it runs, whereas the
 * register map and the request list are shared with the test under m_mutex. start() builds
 * context, map and socket before the thread, and stop() joins the thread before freeing them.
 */
#include "support/ModbusPeer.h"

#include <modbus.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace vyktest {

namespace {
modbus_t *Ctx(void *p) { return static_cast<modbus_t *>(p); }
modbus_mapping_t *Map(void *p) { return static_cast<modbus_mapping_t *>(p); }
} // namespace

TModbusPeer::~TModbusPeer()
{
    stop();
}

// On failure, whatever was already created stays for stop() or the destructor to free. Call stop()
// before starting again, since assigning to a std::thread that is still joinable ends the program.
bool TModbusPeer::start(quint16 port)
{
    m_ctx = modbus_new_tcp("127.0.0.1", port);
    if (!m_ctx)
        return false;
    // Outputs in register 32, pulse coils from 16, eight discrete inputs.
    m_mapping = modbus_mapping_new(64, 16, 64, 16);
    m_listen = modbus_tcp_listen(Ctx(m_ctx), 4);
    if (m_listen < 0 || !m_mapping)
        return false;
    // With port 0 the real number is known only after listening, so it is read back from the
    // socket.
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        return false;
    m_port = ntohs(a.sin_port);
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void TModbusPeer::stop()
{
    // The order matters: run() uses the socket, the map and the context until it has been joined.
    // Resetting them afterwards allows a repeated stop() or a new start().
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        ::close(m_listen);
    m_listen = -1;
    if (m_mapping)
        modbus_mapping_free(Map(m_mapping));
    m_mapping = nullptr;
    if (m_ctx)
        modbus_free(Ctx(m_ctx));
    m_ctx = nullptr;
}

void TModbusPeer::run()
{
    std::vector<int> clients;
    uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
    while (!m_stop) {
        // select() overwrites the set, and on Linux the timeout as well, so both are made afresh
        // each round. The 20 ms limit bounds how long an idle thread takes to notice m_stop.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_listen, &set);
        int maxFd = m_listen;
        for (int c : clients) {
            FD_SET(c, &set);
            maxFd = std::max(maxFd, c);
        }
        timeval tv{0, 20000};
        if (select(maxFd + 1, &set, nullptr, nullptr, &tv) <= 0)
            continue;
        if (FD_ISSET(m_listen, &set)) {
            const int c = ::accept(m_listen, nullptr, nullptr);
            if (c >= 0)
                clients.push_back(c);
        }
        for (auto it = clients.begin(); it != clients.end();) {
            // A client accepted just above is not in this round's set, so it is first read in the
            // next one.
            if (!FD_ISSET(*it, &set)) {
                ++it;
                continue;
            }
            // One context serves every client by being pointed at the socket that has data.
            modbus_set_socket(Ctx(m_ctx), *it);
            const int n = modbus_receive(Ctx(m_ctx), query);
            if (n > 0) {
                // Held over both the recording and the reply, so a test that sees a request in the
                // list also sees its effect on the map.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.append(QByteArray(reinterpret_cast<const char *>(query), n));
                modbus_reply(Ctx(m_ctx), query, n, Map(m_mapping));
                ++it;
            } else if (n < 0) {
                ::close(*it);
                // A negative result means the connection closed or failed; erase() returns the
                // next client to look at.
                it = clients.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (int c : clients)
        ::close(c);
}

// The accessors index the map directly: coils and registers run from 0 to 63, inputs from 0 to 15,
// and the map exists only between start() and stop().
bool TModbusPeer::coil(int address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Map(m_mapping)->tab_bits[address] != 0;
}

void TModbusPeer::setCoil(int address, bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Map(m_mapping)->tab_bits[address] = on ? 1 : 0;
}

quint16 TModbusPeer::reg(int address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Map(m_mapping)->tab_registers[address];
}

void TModbusPeer::setReg(int address, quint16 value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Map(m_mapping)->tab_registers[address] = value;
}

void TModbusPeer::setInput(int address, bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Map(m_mapping)->tab_input_bits[address] = on ? 1 : 0;
}

QList<QByteArray> TModbusPeer::requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

QList<int> TModbusPeer::functions()
{
    QList<int> f;
    // The function code follows the seven-byte MBAP header: 00 01 00 00 00 06 01 05 and so on
    // gives 5. Shorter entries are skipped.
    for (const QByteArray &r : requests())
        if (r.size() > 7)
            f.append(quint8(r.at(7)));
    return f;
}

void TModbusPeer::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

} // namespace vyktest
