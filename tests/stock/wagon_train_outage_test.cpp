// A train weighed in motion and saved while the station works on a Firebird server
// that goes away between two wagons (stopped, killed, or hanging): none of the
// train's wagons is stored, the operator is told that the database cannot be
// reached, the train window keeps the train, and once the server is back the same
// train is saved again, whole.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/ModuleDataBase.h"
#include "core/support/FirebirdServer.h"
#include "core/vykResources.h"
#include "scale/Scale.h"
#include "station/StationAssembly.h"
#include "stock/StockRegistration.h"
#include "stock/wagonsets/modComposition.h"
#include "support/StationTemplate.h"
#include "weighing/axles/frmTrainDynamicWgt.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/support/TrainRecords.h"
#include "weighing/support/WeighingFixture.h"

namespace {

// One way the server goes away, and how it comes back.
struct TOutage
{
    const char *Name;
    std::function<void(vyktest::FirebirdServer &)> Cut;
    std::function<bool(vyktest::FirebirdServer &)> Mend;
};

std::vector<TOutage> Outages()
{
    return {
        {"stopped", [](vyktest::FirebirdServer &s) { s.stop(); }, [](vyktest::FirebirdServer &s) { return s.start(); }},
        {"killed", [](vyktest::FirebirdServer &s) { s.kill(); }, [](vyktest::FirebirdServer &s) { return s.start(); }},
        // The process stops answering with its connections open: the call is cut off.
        {"hanging", [](vyktest::FirebirdServer &s) { s.pause(); },
         [](vyktest::FirebirdServer &s) {
             s.resume();
             return true;
         }},
    };
}

// A loopback relay between the station and the server that can lose the server's
// next answer: once told to, it cuts the connection the moment the server answers,
// so a commit reaches the server while the station never learns its outcome.
class AnswerCutter
{
public:
    explicit AnswerCutter(quint16 Target) : m_target(Target)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &size) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~AnswerCutter()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (auto &[station, server] : m_pairs) {
            ::close(station);
            ::close(server);
        }
        if (m_listener >= 0)
            ::close(m_listener);
    }
    quint16 port() const { return m_port; }
    // The server's next answer, on any connection, is dropped with its connection.
    std::atomic<bool> CutNextAnswer{false};
    std::atomic<int> Cuts{0};

private:
    void run()
    {
        while (!m_stop) {
            std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
            for (auto &[station, server] : m_pairs) {
                fds.push_back({station, POLLIN, 0});
                fds.push_back({server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            std::vector<size_t> ended;
            for (size_t i = 0; i < m_pairs.size(); ++i) {
                const auto [station, server] = m_pairs[i];
                const short fromStation = fds[1 + 2 * i].revents, fromServer = fds[2 + 2 * i].revents;
                bool end = false;
                if (fromStation & (POLLIN | POLLHUP | POLLERR))
                    end = !pass(station, server);
                if (!end && (fromServer & (POLLIN | POLLHUP | POLLERR))) {
                    if (CutNextAnswer.exchange(false)) {
                        ++Cuts;
                        end = true;
                    } else {
                        end = !pass(server, station);
                    }
                }
                if (end)
                    ended.push_back(i);
            }
            for (auto i = ended.rbegin(); i != ended.rend(); ++i) {
                ::close(m_pairs[*i].first);
                ::close(m_pairs[*i].second);
                m_pairs.erase(m_pairs.begin() + std::ptrdiff_t(*i));
            }
            // New connections only once the polled ones are served.
            if (fds[0].revents & POLLIN)
                accept();
        }
    }
    void accept()
    {
        const int station = ::accept(m_listener, nullptr, nullptr);
        if (station < 0)
            return;
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(m_target);
        if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(station);
            if (server >= 0)
                ::close(server);
            return;
        }
        m_pairs.emplace_back(station, server);
    }
    // Moves what one side sent to the other; false when the connection ended.
    static bool pass(int from, int to)
    {
        char buffer[65536];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::send(to, buffer + done, size_t(n - done), MSG_NOSIGNAL);
            if (w <= 0)
                return false;
            done += w;
        }
        return true;
    }

    quint16 m_target;
    quint16 m_port = 0;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::pair<int, int>> m_pairs; // station's end, server's end
};

class WagonTrainOutage : public WeighingTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        WeighingTest::SetUp();
        server = std::make_unique<vyktest::FirebirdServer>();
        if (!server->installed())
            GTEST_SKIP() << "no Firebird server binaries";
        ASSERT_TRUE(server->running()) << server->error().toStdString();
        // The station reaches the server through the relay, which passes everything on
        // until a test asks it to lose an answer.
        relay = std::make_unique<AnswerCutter>(server->port());
        ASSERT_NE(relay->port(), 0);
        FormatSettings() = TFormatSettings::Polish();
        saved = sidewin::Messages();
        sidewin::Messages().Warn = [this](const QString &t) { warnings << t; };
        sidewin::Messages().Ask = [this](const QString &t) {
            questions << t;
            return true;
        };

        database = std::make_unique<TModuleDataBase>();
        TDbConnection &c = *database->ConnectionVykDB;
        const QString path = server->databasePath(QStringLiteral("station.fdb"));
        c.Params = {QStringLiteral("Database=") + path, QStringLiteral("Server=127.0.0.1/%1").arg(relay->port()),
                    QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Password=") + server->adminPassword(),
                    QStringLiteral("Protocol=TCPIP"), QStringLiteral("CharacterSet=UTF8"),
                    QStringLiteral("ConnectTimeout=5")};
        // A server that does not answer cuts the call off within two seconds.
        c.CallTimeoutMs = 1500;
        c.CancelGraceMs = 500;
        vyktest::OpenStationCopy(c, path);
        // Attaching again is tried at once once the server is back, and given time on a busy machine.
        c.ReconnectIntervalMs = 0;
        c.ReattachWaitMs = 15000;

        TWeightOpt &o = opt();
        o.RoundingIndex = 0;
        o.IsCompositionEnabled = true;
        o.PrintIn = false;
        o.PrintOut = false;
        o.CmpId = 1;
        o.CompStationName = QStringLiteral("STANOWISKO-1");
        o.ScaleObjects[0]->Active = true;
        o.ScaleObjects[0]->Name = QStringLiteral("Waga kolejowa");
        o.ScaleObjects[0]->SetDatabaseId(1);
        sets = std::make_unique<TModuleComposition>(nullptr, &o);
        ModuleComposition = sets.get();
        AssembleStation();
        exec(QStringLiteral("update or insert into LICENCJA (ID, NAZWA_FIRMY) values (1, 'Skup S.A.') matching (ID)"));
    }
    void TearDown() override
    {
        TrainWeighingStore() = nullptr;
        TrainCompositionHooks() = TTrainCompositionHooks();
        TModuleDoubleWeight::StationAddWagonWeighing() = nullptr;
        if (ModuleComposition == sets.get())
            ModuleComposition = nullptr;
        sets.reset();
        database.reset();
        relay.reset();
        server.reset();
        sidewin::Messages() = saved;
        WeighingTest::TearDown();
        qunsetenv("TMPDIR");
    }

    TDbConnection &connection() { return *database->ConnectionVykDB; }
    void exec(const QString &sql) { connection().ExecuteDirect(sql); }
    QString scalar(const QString &sql)
    {
        TDbTransaction t(&connection());
        TDbQuery q;
        q.SetConnection(&connection());
        q.SetTransaction(&t);
        q.SetSQL(sql);
        t.StartTransaction();
        q.Open();
        const QString v = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return v;
    }
    // A set of three wagons, each a data set of the card register.
    int newSet(const QString &name)
    {
        const int set = sets->SaveComposition(0, name, QString(), 0, 0, 0, TCompositionItem::StatusOpen,
                                              QDateTime::currentDateTime(), false, false);
        EXPECT_GT(set, 0);
        for (int n = 1; n <= 3; ++n) {
            const int card = scalar(QStringLiteral("select gen_id(GEN_KARTY_ID, 1) from RDB$DATABASE")).toInt();
            exec(QStringLiteral("insert into KARTY (ID, NR_REJESTRACYJNY, USUNIETY) values (%1, '%2-%3', 0)")
                     .arg(card)
                     .arg(name)
                     .arg(n));
            EXPECT_GT(sets->SaveWagon(0, set, card, 0, false), 0);
        }
        return set;
    }
    // What a train leaves in the database: weighings, open and completed, their
    // splits, and the wagons' links.
    std::string footprint(int set)
    {
        return scalar(QStringLiteral(
                          "select (select count(*) from WAZENIA) || '|' || (select count(*) from WAZENIA where "
                          "RODZ_WAZENIA = 2) || '|' || (select count(*) from PODZIAL_WAZENIA) || '|' || (select count(*) "
                          "from SKLAD_WAZENIA L join SKLAD_ZESTAW Z on Z.ID = L.ID_SKLAD_ZESTAW where Z.ID_SKLAD = %1) "
                          "from RDB$DATABASE")
                          .arg(set))
            .toStdString();
    }
    // "kind|wagon|entry|exit" of each wagon's weighing, in train order.
    std::string weighings(const TItemLocomotiveWeighing &train)
    {
        QStringList out;
        for (const auto &w : train.Wagons)
            out << scalar(QStringLiteral("select RODZ_WAZENIA || '|' || REJESTRACJA_SAMOCHODU || '|' || "
                                         "cast(CIEZAR_WJAZD as integer) || '|' || coalesce(cast(CIEZAR_WYJAZD as "
                                         "integer), 0) from WAZENIA where ID = %1")
                              .arg(w->WeighingId));
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // The set's wagons in train order, as the weighing window hands them to the train window.
    void loadTrain(int set, TItemLocomotiveWeighing &train)
    {
        train.CompositionId = set;
        TrainCompositionHooks().LoadSetWagons(set, train);
        int n = 0;
        for (auto &w : train.Wagons)
            w->RecordNo = ++n;
    }
    // The indicator reports the three wagons and the end of the weighing.
    static void weigh(TFormTrainDynamicWgt &w, const char *first, const char *second, const char *third)
    {
        EXPECT_EQ(w.HandleWagonRecord(WagonRecord(1, " 100", first)), 1);
        EXPECT_EQ(w.HandleWagonRecord(WagonRecord(2, " 100", second)), 1);
        EXPECT_EQ(w.HandleWagonRecord(WagonRecord(3, " 100", third)), 1);
        EXPECT_EQ(w.HandleWagonRecord(WagonRecord(0, " 300", "")), 0);
    }
    static QStringList column(const TFormTrainDynamicWgt &w, int c)
    {
        QStringList out;
        for (int i = 0; i < w.LvWagons->topLevelItemCount(); ++i)
            out << w.LvWagons->topLevelItem(i)->text(c);
        return out;
    }

    QTemporaryDir temp;
    std::unique_ptr<vyktest::FirebirdServer> server;
    std::unique_ptr<AnswerCutter> relay;
    std::unique_ptr<TModuleDataBase> database;
    std::unique_ptr<TModuleComposition> sets;
    QStringList warnings, questions;
    sidewin::TSideMessages saved;
};

TEST_F(WagonTrainOutage, ATrainSavedWhileTheServerGoesAwayLeavesNoneOfItsWagons)
{
    for (const TOutage &outage : Outages()) {
        SCOPED_TRACE(outage.Name);
        const int set = newSet(QString::fromLatin1(outage.Name).toUpper());
        // The way in (first weighings of the wagons), then the way out (completing them).
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass == 1 ? "first weighings" : "second weighings");
            TItemLocomotiveWeighing train;
            loadTrain(set, train);
            ASSERT_EQ(train.Wagons.size(), 3u);
            TFormTrainDynamicWgt window(nullptr, &train, &opt(), 1);
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.show();
            if (pass == 1)
                weigh(window, " 61.000", " 62.000", " 63.000");
            else
                weigh(window, " 21.000", " 22.000", " 23.000");
            const QStringList shown = column(window, 4);
            ASSERT_EQ(shown.size(), 3);
            ASSERT_TRUE(window.BtnSave->isEnabled());

            const std::string before = footprint(set);
            warnings.clear();
            // The first wagon is sent; the server goes away before the second.
            int cuts = 0;
            sets->WagonSent = [&](int sent) {
                if (sent == 1 && cuts++ == 0)
                    outage.Cut(*server);
            };
            window.BtnSave->click();
            sets->WagonSent = nullptr;
            EXPECT_EQ(cuts, 1);
            EXPECT_EQ(warnings, QStringList{strtxtDatabaseUnreachable});
            // The train window stays open with the train as it was weighed.
            EXPECT_TRUE(window.isVisible());
            EXPECT_NE(window.result(), QDialog::Accepted);
            EXPECT_EQ(column(window, 4), shown);
            for (const auto &w : train.Wagons) {
                EXPECT_EQ(w->WeighingId, 0) << w->WagonNumber.toStdString();
                EXPECT_TRUE(w->IsGood()) << w->WagonNumber.toStdString();
            }

            ASSERT_TRUE(outage.Mend(*server)) << server->error().toStdString();
            EXPECT_EQ(footprint(set), before) << "part of the train was stored";

            // Saved again, the whole train is stored once.
            warnings.clear();
            window.BtnSave->click();
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(window.result(), QDialog::Accepted);
            const QString prefix = QString::fromLatin1(outage.Name).toUpper();
            const QString expected = pass == 1 ? QStringLiteral("1|%1-1|61000|0 1|%1-2|62000|0 1|%1-3|63000|0")
                                               : QStringLiteral("2|%1-1|61000|21000 2|%1-2|62000|22000 "
                                                                "2|%1-3|63000|23000");
            EXPECT_EQ(weighings(train), expected.arg(prefix).toStdString());
            const QStringList counts = QString::fromStdString(before).split(QLatin1Char('|'));
            const QStringList after = QString::fromStdString(footprint(set)).split(QLatin1Char('|'));
            ASSERT_EQ(after.size(), 4);
            if (pass == 1) {
                EXPECT_EQ(after[0].toInt(), counts[0].toInt() + 3); // three first weighings
                EXPECT_EQ(after[1], counts[1]);
            } else {
                EXPECT_EQ(after[0], counts[0]); // completed, not added
                EXPECT_EQ(after[1].toInt(), counts[1].toInt() + 3);
            }
            // Each wagon linked to its weighing once; completing keeps the link.
            EXPECT_EQ(after[3].toInt(), counts[3].toInt() + (pass == 1 ? 3 : 0));
        }
    }
}

// The server commits the train but its answer is lost with the connection: the
// station says that the database cannot be reached, and saving again finds the
// train stored instead of storing its wagons twice (or refusing them as completed).
TEST_F(WagonTrainOutage, ATrainWhoseCommitWasNotAnsweredIsStoredOnce)
{
    const int set = newSet(QStringLiteral("ODPOWIEDZ"));
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass == 1 ? "first weighings" : "second weighings");
        TItemLocomotiveWeighing train;
        loadTrain(set, train);
        TFormTrainDynamicWgt window(nullptr, &train, &opt(), 1);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        if (pass == 1)
            weigh(window, " 41.000", " 42.000", " 43.000");
        else
            weigh(window, " 20.000", " 20.500", " 21.000");
        const std::string before = footprint(set);
        warnings.clear();
        // Every wagon is sent; the commit's answer is lost.
        sets->WagonSent = [&](int sent) {
            if (sent == 3)
                relay->CutNextAnswer = true;
        };
        window.BtnSave->click();
        sets->WagonSent = nullptr;
        ASSERT_EQ(relay->Cuts.exchange(0), 1);
        EXPECT_EQ(warnings, QStringList{strtxtDatabaseUnreachable});
        EXPECT_NE(window.result(), QDialog::Accepted);
        for (const auto &w : train.Wagons)
            EXPECT_EQ(w->WeighingId, 0) << w->WagonNumber.toStdString();
        const std::string committed = footprint(set);
        ASSERT_NE(committed, before) << "the commit did not reach the server";

        if (pass == 1) {
            // Saved again while the server is away: it cannot be looked up, nothing is stored.
            server->stop();
            warnings.clear();
            window.BtnSave->click();
            EXPECT_EQ(warnings, QStringList{strtxtDatabaseUnreachable});
            EXPECT_NE(window.result(), QDialog::Accepted);
            ASSERT_TRUE(server->start()) << server->error().toStdString();
        }
        warnings.clear();
        window.BtnSave->click();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(footprint(set), committed) << "stored twice";
        EXPECT_EQ(weighings(train), pass == 1 ? "1|ODPOWIEDZ-1|41000|0 1|ODPOWIEDZ-2|42000|0 1|ODPOWIEDZ-3|43000|0"
                                              : "2|ODPOWIEDZ-1|41000|20000 2|ODPOWIEDZ-2|42000|20500 "
                                                "2|ODPOWIEDZ-3|43000|21000");
    }
}

} // namespace
