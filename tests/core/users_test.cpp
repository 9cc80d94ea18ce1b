// Users, login and password digests, own enterprises, weighing types and waste card
// types against a throwaway station database.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykmd5.h"
#include "core/vykPasswordHash.h"
#include "users_fixture.h"
#include "support/StoredPassword.h"

// Checks the digest helpers by themselves, then TUser and TModuleUser against a real station
// database. What the module writes is mostly read back with plain SQL, so a fault shared by its
// writing and reading code would still show. The suites Users, Enterprises, WeighingTypes and
// WasteCardTypes are aliases of one fixture, whose suite setup gives each of them its own
// database; rows stay there from one test of a suite to the next. A successful login is remembered
// and limits what the module allows afterwards, until Logout.
TEST(Md5, DigestsOfTheRfcTestSuite)
{
    struct Case
    {
        const char *text, *digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // Passing a QByteArray hashes the bytes as they are. The QString overload converts to code
    // page 1250 first, as a test below shows.
    for (const Case &c : cases)
        EXPECT_EQ(MD5Hex(QByteArray(c.text)), QString::fromLatin1(c.digest)) << c.text;
}

TEST(Md5, UpdatesInPiecesGiveTheSameDigest)
{
    // 1000 bytes in steps of 7 make 142 full pieces and a last one of 6, which is why the length
    // goes through qMin. MD5 works on blocks of 64 bytes, and 64 is not a multiple of 7, so blocks
    // have to be filled across calls.
    const QByteArray text(1000, 'x');
    TovMD5 md5;
    for (int i = 0; i < text.size(); i += 7)
        md5.Update(text.constData() + i, std::size_t(qMin(7, int(text.size()) - i)));
    // Final adds the padding and the length, so the digest is complete only after it.
    md5.Final();
    EXPECT_EQ(DigestToHex(md5.GetDigest()), MD5Hex(text));
}

TEST(Md5, PolishLettersHashTheirCodePageBytes)
{
    // "zażółć" in code page 1250.
    const QByteArray cp1250("za\xbf\xf3\xb3\xe6");
    EXPECT_EQ(MD5Hex(QStringLiteral("zażółć")), MD5Hex(cp1250));
    // UTF-8 takes two bytes for each of the four Polish letters, ten bytes in all instead of six.
    // Another conversion would therefore change the digest of any text with such letters.
    EXPECT_NE(MD5Hex(QStringLiteral("zażółć")), MD5Hex(QStringLiteral("zażółć").toUtf8()));
    // Not trimmed.
    EXPECT_NE(MD5Hex(QStringLiteral(" a")), MD5Hex(QStringLiteral("a")));
}

// These helpers give capital letters, while MD5Hex gives small ones, so their outputs do not
// compare equal as text. ByteToHex2 keeps the leading zero: 0x05 becomes "05".
TEST(Md5, HexHelpers)
{
    EXPECT_EQ(HexDigit(0), QChar('0'));
    EXPECT_EQ(HexDigit(9), QChar('9'));
    EXPECT_EQ(HexDigit(10), QChar('A'));
    EXPECT_EQ(HexDigit(15), QChar('F'));
    EXPECT_EQ(ByteToHex2(0xAB), QByteArray("AB"));
    EXPECT_EQ(ByteToHex2(0x05), QByteArray("05"));
}

TEST(User, DefaultsLevelsAndStatusIndex)
{
    TUser u;
    // Later tests rely on these defaults: an Id still at 1 or a Level still at 3 shows that a
    // failed login or lookup left the object alone.
    EXPECT_EQ(u.Id, 1);
    EXPECT_EQ(u.Level, 3);
    EXPECT_TRUE(u.GetFullName().isEmpty());
    EXPECT_EQ(u.GetStatusIndex(), -1);
    u.FirstName = QStringLiteral(" Jan");
    u.LastName = QStringLiteral("Kowalski ");
    // The joined name loses its outer blanks, but the fields keep theirs, as the last check of
    // this test shows for the first name.
    EXPECT_EQ(u.GetFullName(), QStringLiteral("Jan Kowalski"));
    struct Case
    {
        const char *status;
        short level;
        int index;
    } cases[] = {{"O", 2, 0}, {"A", 1, 1}, {"S", 0, -1}, {"a", 3, -1}, {"", 3, -1}, {"X", 3, -1}};
    // The index covers two levels: 2 gives 0 (operator) and 1 gives 1 (administrator). Level 0,
    // from "S", has no entry and gives -1. Status letters are case-sensitive: "a" falls to level 3
    // like an unknown or empty status.
    for (const Case &c : cases) {
        u.Level = TUser::LevelFromStatus(QString::fromLatin1(c.status));
        EXPECT_EQ(u.Level, c.level) << c.status;
        EXPECT_EQ(u.GetStatusIndex(), c.index) << c.status;
    }
    u.Level = 2;
    u.SetAdministratorLevel();
    EXPECT_EQ(u.Level, 1);
    EXPECT_EQ(u.FirstName, QStringLiteral(" Jan"));
}

TEST(User, BlankDigestFailsWithoutTheDatabase)
{
    // A plain TEST without the fixture, so no connection is opened for this module.
    TModuleUser users; // no database module at all
    TUser u;
    // A marker: a failed login must leave the object's fields as they were.
    u.FirstName = QStringLiteral("keep");
    EXPECT_FALSE(u.Login(QStringLiteral("x"), QStringLiteral("   ")));
    EXPECT_FALSE(u.Login(QStringLiteral("x"), QStringLiteral("a"))); // not connected
    EXPECT_EQ(u.FirstName, QStringLiteral("keep"));
    EXPECT_FALSE(users.UserHasPassword(0));
}

using Users = StationDbTest;

TEST_F(Users, AddAndLoginByNameNeverByPasswordAlone)
{
    const int id = users->AddUser(0, QStringLiteral("Anna"), QStringLiteral("Nowak"), QStringLiteral("tajne1"),
                                  QStringLiteral("anowak"), QStringLiteral("C-77"), 0);
    // New users get an id above 2. As a fresh TUser has Id 1, the comparison with id below proves
    // that Login filled it in.
    ASSERT_GT(id, 2);
    const QString stored = scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(id));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256-db$"))) << stored.toStdString();
    // The stored text contains a salt, so it cannot be compared with a fixed string; the helper
    // checks the password against it.
    EXPECT_TRUE(vyktest::StoredPasswordIs(QStringLiteral("tajne1"), stored));
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("O"));

    TUser u;
    EXPECT_TRUE(u.Login(QStringLiteral("anowak"), QStringLiteral("tajne1")));
    EXPECT_EQ(u.Id, id);
    EXPECT_EQ(u.FirstName, QStringLiteral("Anna"));
    EXPECT_EQ(u.LastName, QStringLiteral("Nowak"));
    EXPECT_EQ(u.LoginName, QStringLiteral("anowak"));
    EXPECT_EQ(u.CardNumber, QStringLiteral("C-77"));
    EXPECT_EQ(u.Level, 2);

    // A password alone names nobody.
    TUser byPassword;
    // The login name is empty here while the password belongs to an existing user, and Id must
    // stay at its default.
    EXPECT_FALSE(byPassword.Login(QString(), QStringLiteral("tajne1")));
    EXPECT_EQ(byPassword.Id, 1);
    TUser picked;
    // LoginUser finds the user by id, so a list can offer names without asking for a login name;
    // the password is still required.
    EXPECT_TRUE(picked.LoginUser(id, QStringLiteral("tajne1")));
    EXPECT_EQ(picked.LoginName, QStringLiteral("anowak"));

    TUser wrong;
    wrong.FirstName = QStringLiteral("unchanged");
    EXPECT_FALSE(wrong.Login(QStringLiteral("anowak"), QStringLiteral("tajne2")));
    EXPECT_FALSE(wrong.Login(QStringLiteral("other"), QStringLiteral("tajne1")));
    EXPECT_EQ(wrong.FirstName, QStringLiteral("unchanged"));
    EXPECT_EQ(wrong.Id, 1);
    // The built-in users have no password until one is given.
    EXPECT_FALSE(wrong.Login(QStringLiteral("admin"), QString()));
    // Neither successful nor failed logins may leave their transaction open.
    EXPECT_FALSE(users->TransLogin->Active());
}

TEST_F(Users, StatusIndexOtherThanOneStoresOperator)
{
    // -1 is what GetStatusIndex returns for a level without an entry, so an unselected status ends
    // up as operator and not as administrator. The index is built into the login name to keep the
    // three users apart.
    for (int index : {-1, 0, 2}) {
        const int id = users->AddUser(0, QStringLiteral("S%1").arg(index), QStringLiteral("X"),
                                      QStringLiteral("st%1").arg(index), QStringLiteral("st%1").arg(index), QString(),
                                      index);
        ASSERT_GT(id, 0);
        EXPECT_EQ(scalar(QStringLiteral("select STATUS from UZYTKOWNICY where ID = %1").arg(id)), QStringLiteral("O"));
    }
    const int admin = users->AddUser(0, QStringLiteral("Ad"), QStringLiteral("Min"), QStringLiteral("adm!"),
                                     QStringLiteral("adm"), QString(), 1);
    TUser u;
    ASSERT_TRUE(u.Login(QStringLiteral("adm"), QStringLiteral("adm!")));
    EXPECT_EQ(u.Id, admin);
    EXPECT_EQ(u.Level, 1);
}

TEST_F(Users, EditKeepsThePasswordChangePasswordReplacesIt)
{
    const int id = users->AddUser(0, QStringLiteral("Piotr"), QStringLiteral("Lis"), QStringLiteral("stare"),
                                  QStringLiteral("plis"), QString(), 0);
    ASSERT_GT(id, 0);
    // Edit mode passes an empty password: the stored digest stays.
    EXPECT_EQ(users->AddUser(id, QStringLiteral("Piotr"), QStringLiteral("Lisowski"), QString(),
                             QStringLiteral("plis"), QStringLiteral("R1"), 1),
              id);
    TUser u;
    ASSERT_TRUE(u.Login(QStringLiteral("plis"), QStringLiteral("stare")));
    EXPECT_EQ(u.LastName, QStringLiteral("Lisowski"));
    EXPECT_EQ(u.Level, 1);

    // Logged in as that user now: the own password may change.
    EXPECT_TRUE(users->ChangePassword(id, QStringLiteral("nowe")));
    // The old password must stop working at once, not just the new one start to.
    EXPECT_FALSE(u.Login(QStringLiteral("plis"), QStringLiteral("stare")));
    EXPECT_TRUE(u.Login(QStringLiteral("plis"), QStringLiteral("nowe")));
    EXPECT_TRUE(vyktest::StoredPasswordIs(QStringLiteral("nowe"),
                                   scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(id))));

    // An edit of a user that does not exist fails and stores nothing.
    EXPECT_EQ(users->AddUser(99999, QStringLiteral("X"), QStringLiteral("Y"), QString(), QString(), QString(), 0), 0);
    EXPECT_FALSE(users->ChangePassword(99999, QStringLiteral("zzz")));
    EXPECT_FALSE(users->TransEditUser->Active());
}

TEST_F(Users, DeletedUsersCannotLogInAndAreNotListed)
{
    const int id = users->AddUser(0, QStringLiteral("Ewa"), QStringLiteral("Del"), QStringLiteral("usun"),
                                  QStringLiteral("edel"), QString(), 0);
    ASSERT_GT(id, 0);
    // The row is kept and marked with the name of whoever deleted the user. Login, UserHasPassword
    // and the list each have to leave such rows out.
    EXPECT_TRUE(users->DeleteUser(id, QStringLiteral("Jan Kowalski")));
    EXPECT_EQ(scalar(QStringLiteral("select USUWAJACY from UZYTKOWNICY where ID = %1").arg(id)),
              QStringLiteral("Jan Kowalski"));
    TUser u;
    EXPECT_FALSE(u.Login(QStringLiteral("edel"), QStringLiteral("usun")));
    EXPECT_FALSE(users->UserHasPassword(id));
    QTreeWidget list;
    users->FillUserList(&list, 0);
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        EXPECT_NE(TModuleUser::ItemId(list.topLevelItem(i)), id);
}

TEST_F(Users, LoadUserByIdOrCard)
{
    const int id = users->AddUser(0, QStringLiteral("Karta"), QStringLiteral("Posiadacz"), QStringLiteral("k1"),
                                  QStringLiteral("kp"), QStringLiteral("CARD-5"), 1);
    TUser u;
    // The id decides here and the card is empty; with id 0, as below, the card number is looked up
    // instead.
    users->LoadUser(id, QString(), u);
    EXPECT_EQ(u.Id, id);
    EXPECT_EQ(u.Level, 1);
    EXPECT_EQ(u.CardNumber, QStringLiteral("CARD-5"));
    TUser c;
    users->LoadUser(0, QStringLiteral("CARD-5"), c);
    EXPECT_EQ(c.Id, id);
    EXPECT_EQ(c.LoginName, QStringLiteral("kp"));
    TUser none;
    // An unknown card changes nothing, so the object still has its defaults. Id 1 alone is no sign
    // of a hit, because the service user has that id as well.
    users->LoadUser(0, QStringLiteral("NO-SUCH"), none);
    EXPECT_EQ(none.Id, 1);
    EXPECT_EQ(none.Level, 3);
}

TEST_F(Users, ListMarksOnlyTheAutoLoginUserAndNeverShowsTheDigest)
{
    const int op = users->AddUser(0, QStringLiteral("Lista"), QStringLiteral("Operator"), QStringLiteral("l1"),
                                  QStringLiteral("lo"), QString(), 0);
    const int ad = users->AddUser(0, QStringLiteral("Lista"), QStringLiteral("Admin"), QStringLiteral("l2"),
                                  QStringLiteral("la"), QString(), 1);
    // Id 0 matches no user, so the first round expects no mark and the second exactly one.
    for (int autoId : {0, op}) {
        QTreeWidget list;
        users->FillUserList(&list, autoId);
        ASSERT_GT(list.topLevelItemCount(), 2);
        int marked = 0;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = list.topLevelItem(i);
            for (int c = 0; c < it->columnCount(); ++c) {
                EXPECT_FALSE(it->text(c).contains(MD5Hex(QStringLiteral("l1"))));
                EXPECT_FALSE(it->text(c).contains(MD5Hex(QStringLiteral("l2"))));
            }
            // The mark is added to the status text in column 2. That is why the operator's row is
            // checked with startsWith, while the administrator's must match in full.
            if (it->text(2).contains(strtxt_UserAutLogin))
                ++marked;
            const int id = TModuleUser::ItemId(it);
            if (id == op) {
                EXPECT_TRUE(it->text(2).startsWith(QStringLiteral("Operator")));
                EXPECT_EQ(TModuleUser::ItemImageIndex(it), -1);
            } else if (id == ad) {
                EXPECT_EQ(it->text(2), QStringLiteral("Administrator"));
                EXPECT_EQ(TModuleUser::ItemImageIndex(it), 1);
            } else if (id == 1) {
                EXPECT_TRUE(it->text(2).isEmpty()); // service user
            }
        }
        EXPECT_EQ(marked, autoId ? 1 : 0);
    }
    EXPECT_FALSE(users->TransUsersList->Active());
    EXPECT_FALSE(users->TransUsersRead->Active());
}

using Enterprises = StationDbTest;

TEST_F(Enterprises, SaveFillAndDelete)
{
    TLicenceItem item;
    item.CompanyName = QStringLiteral("Firma Sp. z o.o.");
    item.Street = QStringLiteral("Polna");
    item.HouseNumber = QStringLiteral("5");
    item.PostCode = QStringLiteral("00-001");
    item.City = QStringLiteral("Warszawa");
    item.Nip = QStringLiteral("123-456-78-90");
    item.PrintLine1 = QStringLiteral("Linia 1");
    item.PrintEnabled = true;
    // The station's first enterprise fills the database's unnamed first row; a later
    // one is a row of its own.
    TLicenceItem first;
    first.CompanyName = QStringLiteral("Pierwsza Sp. z o.o.");
    ASSERT_EQ(users->SaveCompany(first), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LICENCJA")), QStringLiteral("1"));
    const int id = users->SaveCompany(item);
    ASSERT_GT(id, 1);
    // An empty short name is stored as NULL.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(KROTKA_NAZWA, '<null>') from LICENCJA where ID = %1").arg(id)),
              QStringLiteral("<null>"));
    // The address column is derived: it has to equal the text that GetStreetText makes from the
    // separate street fields.
    EXPECT_EQ(scalar(QStringLiteral("select ADRES from LICENCJA where ID = %1").arg(id)), item.GetStreetText());

    QTreeWidget list;
    users->FillCompanyList(&list);
    // The second fill must replace the rows of the first. FillWeighingTypes behaves differently
    // and appends.
    users->FillCompanyList(&list);
    EXPECT_EQ(list.topLevelItemCount(), users->Companies().size());
    int rows = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = list.topLevelItem(i);
        if (TModuleUser::ItemId(it) != id)
            continue;
        ++rows;
        // The row stores the address of a TLicenceItem as a plain number. Qt neither owns nor
        // tracks the object, so the pointer is good only while that object lives.
        auto *c = reinterpret_cast<TLicenceItem *>(it->data(0, ListItemObjectRole).value<quintptr>());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->CompanyName, item.CompanyName);
        EXPECT_TRUE(c->PrintEnabled);
        EXPECT_EQ(c->PrintLine1, QStringLiteral("Linia 1"));
        EXPECT_EQ(it->text(0), item.CompanyName);
        EXPECT_EQ(it->text(5), item.Nip);
    }
    EXPECT_EQ(rows, 1);

    // With an Id set, SaveCompany updates that row and returns the same id instead of adding
    // another.
    item.Id = id;
    item.ShortName = QStringLiteral("FIRMA");
    EXPECT_EQ(users->SaveCompany(item), id);
    EXPECT_EQ(scalar(QStringLiteral("select KROTKA_NAZWA from LICENCJA where ID = %1").arg(id)), QStringLiteral("FIRMA"));

    // Here 0 means success, the reverse of SaveCompany, where 0 means failure. Enterprise 1 cannot
    // be deleted, and a second delete of the same row is reported as an error.
    EXPECT_NE(users->DeleteCompany(1), 0);
    EXPECT_EQ(users->DeleteCompany(id), 0);
    EXPECT_NE(users->DeleteCompany(id), 0);
}

TEST_F(Enterprises, AFailingSaveStoresNothing)
{
    TLicenceItem item;
    item.CompanyName = QStringLiteral("Za długa nazwa");
    item.ShortName = QString(40, QLatin1Char('x')); // longer than the column
    // Counted just before the save. The failed insert must leave the number unchanged and, as
    // checked below, no open transaction.
    const QString before = scalar(QStringLiteral("select count(*) from LICENCJA"));
    EXPECT_EQ(users->SaveCompany(item), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LICENCJA")), before);
    EXPECT_FALSE(users->TransUsersList->Active());
}

using WeighingTypes = StationDbTest;

TEST_F(WeighingTypes, FillMarksTheDefaultAndShowsActiveFlags)
{
    ASSERT_TRUE(users->AddWeighingType(QStringLiteral("ZWROT"), QStringLiteral("Zwrot towaru")));
    const int id = scalar(QStringLiteral("select ID from TYPY_WAZEN where NAZWA = 'ZWROT'")).toInt();
    // The new type has to differ from types 1, 2 and 3, which this test uses as existing rows.
    ASSERT_GT(id, 4);
    // 2 is neither of the values SetWeighingTypeActive writes, and it still has to be shown as
    // inactive.
    exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 2 where ID = 3"));
    for (int def : {0, 2}) {
        QTreeWidget list;
        users->FillWeighingTypes(&list, def);
        users->FillWeighingTypes(&list, def); // appends: the caller clears
        const int n = scalar(QStringLiteral("select count(*) from TYPY_WAZEN")).toInt();
        ASSERT_EQ(list.topLevelItemCount(), 2 * n);
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = list.topLevelItem(i);
            const int tid = TModuleUser::ItemId(it);
            // Image 22 marks the default type. With def 0 no id matches, so all rows must show -1.
            EXPECT_EQ(TModuleUser::ItemImageIndex(it), tid == def ? 22 : -1);
            EXPECT_EQ(it->text(2), tid == 3 ? strNO_PARAM : strYES_PARAM) << tid;
            if (tid == id)
                EXPECT_EQ(it->text(1), QStringLiteral("Zwrot towaru"));
        }
    }
    EXPECT_EQ(strNO_PARAM, QStringLiteral("nie"));
    // Put back because the other tests of this suite would see the change in the shared database.
    exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 1 where ID = 3"));

    EXPECT_TRUE(users->EditWeighingType(id, QStringLiteral("ZWROT2"), QStringLiteral("Opis")));
    EXPECT_EQ(scalar(QStringLiteral("select NAZWA from TYPY_WAZEN where ID = %1").arg(id)), QStringLiteral("ZWROT2"));
    users->SetWeighingTypeActive(id, false);
    EXPECT_EQ(scalar(QStringLiteral("select AKTYWNY from TYPY_WAZEN where ID = %1").arg(id)), QStringLiteral("0"));
    users->SetWeighingTypeActive(id, true);
    EXPECT_EQ(scalar(QStringLiteral("select AKTYWNY from TYPY_WAZEN where ID = %1").arg(id)), QStringLiteral("1"));

    // As with enterprises, 0 means deleted. Type 1 is refused, and so is a type that is already
    // gone.
    EXPECT_NE(users->DeleteWeighingType(1), 0);
    EXPECT_EQ(users->DeleteWeighingType(id), 0);
    EXPECT_NE(users->DeleteWeighingType(id), 0);
    // A name longer than the column fails.
    EXPECT_FALSE(users->AddWeighingType(QString(30, QLatin1Char('n')), QString()));
}

using WasteCardTypes = StationDbTest;

TEST_F(WasteCardTypes, SaveFillAndMarkDeleted)
{
    // Id 0 adds a new type, and the last argument marks it as deleted.
    ASSERT_TRUE(users->SaveKpoCardType(0, QStringLiteral("KPO"), QStringLiteral("Karta przekazania"), false));
    const int id = scalar(QStringLiteral("select ID from KPO_TYPY_KART where NAZWA = 'KPO'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(users->SaveKpoCardType(id, QStringLiteral("KPO-2"), QStringLiteral("Opis"), false));
    QTreeWidget list;
    users->FillKpoCardTypes(&list);
    // Exactly one row is expected, which holds because the suite's database is new and nothing has
    // added a type before.
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("KPO-2"));
    EXPECT_EQ(TModuleUser::ItemId(list.topLevelItem(0)), id);
    // Marking as deleted accepts empty texts and takes the type out of the list that is filled
    // next.
    EXPECT_TRUE(users->SaveKpoCardType(id, QString(), QString(), true));
    list.clear();
    users->FillKpoCardTypes(&list);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_FALSE(users->SaveKpoCardType(99999, QStringLiteral("x"), QString(), false));
}

TEST_F(Users, AModuleMadeBeforeTheConnectionModuleStillWorks)
{
    TModuleDataBase *saved = ModuleDataBase;
    // The module is made while the global is null, so its constructor can take no connection from
    // it. The old module goes first, and the global is restored before the first call that needs
    // the database.
    ModuleDataBase = nullptr;
    users.reset();
    users = std::make_unique<TModuleUser>();
    ModuleDataBase = saved;
    ASSERT_GT(users->AddUser(0, QStringLiteral("Wcze"), QStringLiteral("Sny"), QStringLiteral("early!"),
                             QStringLiteral("early"), QString(), 0),
              0);
    EXPECT_TRUE(users->UserHasPassword(scalar(QStringLiteral("select ID from UZYTKOWNICY where LOGIN = 'early'")).toInt()));
    TUser u;
    EXPECT_TRUE(u.Login(QStringLiteral("early"), QStringLiteral("early!")));
}

TEST_F(Users, UsersMayShareAPasswordEachWithItsOwnSalt)
{
    const int first = users->AddUser(0, QStringLiteral("Jeden"), QStringLiteral("A"), QStringLiteral("wspolne1"),
                                     QStringLiteral("jeden"), QString(), 0);
    const int second = users->AddUser(0, QStringLiteral("Dwa"), QStringLiteral("B"), QStringLiteral("wspolne1"),
                                      QStringLiteral("dwa"), QString(), 0);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const QString a = scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(first));
    const QString b = scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(second));
    // Equal passwords must not give equal stored texts, otherwise the column would show who shares
    // one.
    EXPECT_NE(a, b);
    TUser u;
    EXPECT_TRUE(u.Login(QStringLiteral("jeden"), QStringLiteral("wspolne1")));
    EXPECT_EQ(u.Id, first);
    // The same TUser is used again: a later login replaces the earlier user's data.
    EXPECT_TRUE(u.Login(QStringLiteral("dwa"), QStringLiteral("wspolne1")));
    EXPECT_EQ(u.Id, second);
}

// The data layer refuses an empty password itself, not only the user window: a new
// user without one is not stored and a password is never changed to an empty one.
TEST_F(Users, EmptyPasswordIsRefusedForNewAndChangedUsers)
{
    const QString before = scalar(QStringLiteral("select count(*) from UZYTKOWNICY"));
    EXPECT_EQ(users->AddUser(0, QStringLiteral("Bez"), QStringLiteral("Hasla"), QString(), QStringLiteral("bezhasla"),
                             QString(), 0),
              0);
    // A negative id counts as a new user, just like 0. In an edit an empty password means that the
    // old one is kept, but a new user has none to keep, so the call is refused.
    EXPECT_EQ(users->AddUser(-1, QStringLiteral("Bez"), QStringLiteral("Hasla"), QString(), QStringLiteral("bezhasla"),
                             QString(), 0),
              0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UZYTKOWNICY")), before);
    EXPECT_FALSE(users->TransEditUser->Active());

    const int id = users->AddUser(0, QStringLiteral("Ma"), QStringLiteral("Haslo"), QStringLiteral("mahaslo"),
                                  QStringLiteral("mahaslo"), QString(), 0);
    ASSERT_GT(id, 0);
    EXPECT_FALSE(users->ChangePassword(id, QString()));
    EXPECT_TRUE(vyktest::StoredPasswordIs(QStringLiteral("mahaslo"),
                                   scalar(QStringLiteral("select HASLO from UZYTKOWNICY where ID = %1").arg(id))));
    TUser u;
    EXPECT_TRUE(u.Login(QStringLiteral("mahaslo"), QStringLiteral("mahaslo")));
    // The refused change must not leave an empty password that works.
    EXPECT_FALSE(u.Login(QStringLiteral("mahaslo"), QString()));
}

// Texts are bound whole: a name longer than its column is refused and nothing is
// stored, and a login name padded past 65,536 characters never wraps round to the
// user whose name it starts with.
TEST_F(Users, TextsLongerThanTheirParametersAreRefusedWhole)
{
    const int id = users->AddUser(0, QStringLiteral("Długi"), QStringLiteral("Test"), QStringLiteral("dlugie1"),
                                  QStringLiteral("jan"), QString(), 0);
    ASSERT_GT(id, 0);
    struct Case
    {
        const char *name;
        // With the closing "x", 46 spaces make 3 + 46 + 1 = 50 characters and 47 make 51. In a
        // 16-bit length, 65536 spaces give 65540, which wraps to 4, "jan" and one space; 7 more
        // wrap to 11, "jan" and eight spaces. SQL comparison may ignore trailing spaces, so such a
        // cut text could match "jan".
        int padding; // spaces after "jan", then an "x"
        bool logsIn;
    } logins[] = {{"Exact", 0, true},
                  {"FillsTheColumn", 46, false},
                  {"OnePastTheColumn", 47, false},
                  {"WouldWrapToJanAndOneSpace", 65536, false},
                  {"WouldWrapToJanAndEightSpaces", 65536 + 7, false}};
    for (const Case &c : logins) {
        TUser u;
        // The "x" is added only when there is padding. It keeps the spaces inside the text, where
        // trimming cannot remove them.
        EXPECT_EQ(u.Login(QStringLiteral("jan") + QString(c.padding, QLatin1Char(' ')) + QString(c.padding ? 1 : 0, QLatin1Char('x')),
                          QStringLiteral("dlugie1")),
                  c.logsIn)
            << c.name;
        // After a refused login the Id is still 1, so it must differ from the real user's.
        EXPECT_EQ(u.Id == id, c.logsIn) << c.name;
    }
    EXPECT_FALSE(users->TransLogin->Active());

    const QString before = scalar(QStringLiteral("select count(*) from UZYTKOWNICY"));
    struct NameCase
    {
        // 255 characters fit and 256 are one too many. The others lie around the 16-bit limit:
        // 65536 would wrap to 0, and 65546 to 10, which would pass as a short name.
        int length;
        bool stored;
    } names[] = {{255, true}, {256, false}, {65535, false}, {65536, false}, {65546, false}};
    // The operator logged in above may add no users: the station is set up again.
    users->Logout();
    int n = 0;
    int stored = 0;
    for (const NameCase &c : names) {
        // Each round uses another letter, so the names differ as well as the lengths.
        const QString first(c.length, QLatin1Char('a' + n));
        // A password such as "dl0" is accepted: the minimum of eight characters belongs to the
        // window, not to the module.
        const int newId = users->AddUser(0, first, QStringLiteral("D"), QStringLiteral("dl%1").arg(n),
                                         QStringLiteral("dl%1").arg(n), QString(), 0);
        ++n;
        EXPECT_EQ(newId > 0, c.stored) << c.length;
        if (newId > 0) {
            ++stored;
            // The length is taken in the database, which shows that the name was stored whole and
            // not cut.
            EXPECT_EQ(scalar(QStringLiteral("select char_length(IMIE) from UZYTKOWNICY where ID = %1").arg(newId)),
                      QString::number(c.length));
        }
    }
    // The total must grow by exactly the accepted names, so a refused one that still left a row
    // would be noticed.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from UZYTKOWNICY")), QString::number(before.toInt() + stored));
}
