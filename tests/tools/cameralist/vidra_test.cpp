// Vidra offscreen: the start token and language, the shipped list as the build
// scrambled it, sorting and the letter bar, filling in the camera address, the
// copy to the clipboard, and lists that are missing or not well-formed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/vykCompanions.h"
#include "support/TestFolders.h"
#include "tools/cameralist/cCameraList.h"
#include "tools/cameralist/frmCamerasList.h"
#include "tools/common/uIniXml.h"

namespace {

QString ShippedList()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Vidra/Vidra.xml"));
}

QString PlainList()
{
    return QStringLiteral(VYK_SOURCE_DIR "/tools/cameralist/CameraCommands.xml");
}

void WriteAll(const QString &File, const QByteArray &Bytes)
{
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

// A scrambled list of a few makes, made by the viewer's own routine.
QString SmallList(const QTemporaryDir &Dir)
{
    const QString plain = Dir.filePath(QStringLiteral("plain.xml"));
    WriteAll(plain, "<CONFIGURATION><CATEGORIES>"
                    "<Z1><CATEGORY_NAME>zeta cams</CATEGORY_NAME><COMMANDS>"
                    "<B><CAMERA_CODE>http://[IP ADDRESS]/b?mirror=[IP ADDRESS]</CAMERA_CODE><INFO>two places</INFO></B>"
                    "<A><CAMERA_CODE>rtsp://[IP ADDRESS]:554/a</CAMERA_CODE><INFO>first in file: second</INFO></A>"
                    "</COMMANDS></Z1>"
                    "<M1><CATEGORY_NAME>Mała kamera</CATEGORY_NAME><COMMANDS>"
                    "<X><CAMERA_CODE>http://[IP ADDRESS]/żółw.jpg</CAMERA_CODE><INFO>Polish letters</INFO></X>"
                    "</COMMANDS></M1>"
                    "<A1><CATEGORY_NAME>Alpha</CATEGORY_NAME><COMMANDS>"
                    "<X><CAMERA_CODE>http://[IP ADDRESS]/snap.jpg</CAMERA_CODE><INFO>snapshot</INFO></X>"
                    "</COMMANDS></A1>"
                    "<E1><CATEGORY_NAME>1st camera</CATEGORY_NAME><COMMANDS/></E1>"
                    "</CATEGORIES></CONFIGURATION>");
    const QString list = Dir.filePath(QStringLiteral("Vidra.xml"));
    EXPECT_TRUE(ScrambleCameraList(plain, list));
    return list;
}

// The window started with the token, over List, after its first show.
struct Viewer
{
    explicit Viewer(const QString &List, const QStringList &Params = {QStringLiteral("camlist"), QStringLiteral("en")})
    {
        started = form.FormCreate(Params);
        form.ListFile = List;
        form.show();
        vyktest::waitUntil([this] { return !form.FirstShow; });
    }
    QStringList TopLevel() const
    {
        QStringList names;
        for (int i = 0; i < form.treeBasic->topLevelItemCount(); ++i)
            names << form.treeBasic->topLevelItem(i)->text(0);
        return names;
    }
    QTreeWidgetItem *Command(const QString &Category, int Index) const
    {
        for (int i = 0; i < form.treeBasic->topLevelItemCount(); ++i)
            if (form.treeBasic->topLevelItem(i)->text(0) == Category)
                return form.treeBasic->topLevelItem(i)->child(Index);
        return nullptr;
    }
    TFormCamerasList form;
    bool started = false;
};

std::string Text(const QStringList &List)
{
    return List.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

TEST(Vidra, TheStartTokenAndTheLanguage)
{
    struct
    {
        QStringList Params;
        bool Starts;
        const char *Address;
        const char *Copy;
    } const cases[] = {
        {{"CAMLIST", "PL"}, true, "Podaj adres IP kamery", "Kopiuj i zamknij"},
        {{"camlist", "de"}, true, "Kamera IP Adresse", "Kopieren und schließen"},
        {{"camlist", "Cz"}, true, "IP adresa kamery", "Kopírovat a zavřete"},
        {{"camlist", "xx"}, true, "Camera IP address", "Copy and close"},
        {{"camlist"}, true, "Camera IP address", "Copy and close"},
        {{"camera"}, false, "", ""},
        {{}, false, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Text(c.Params));
        TFormCamerasList form;
        ASSERT_EQ(form.FormCreate(c.Params), c.Starts);
        if (!c.Starts)
            continue;
        EXPECT_EQ(form.lblAddressIP->text(), QString::fromUtf8(c.Address));
        EXPECT_EQ(form.btnCopy->text(), QString::fromUtf8(c.Copy));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vidra"));
        EXPECT_EQ(form.edtIPCam->text(), QStringLiteral("[IP ADDRESS]"));
    }
    // The station starts the viewer with the same word.
    EXPECT_EQ(QString::fromLatin1(kCameraListStartToken), QStringLiteral("camlist"));
}

TEST(Vidra, TheShippedListIsOurPlainListScrambled)
{
    std::vector<TCameraCategory> shipped;
    ASSERT_EQ(LoadCameraList(ShippedList(), shipped), TListLoad::Ok);
    TIniXml plain(PlainList(), TIniXml::ReadOnly);
    QStringList names;
    ASSERT_TRUE(plain.ReadChildren(QStringLiteral("CATEGORIES"), names));
    ASSERT_EQ(shipped.size(), size_t(names.size()));
    ASSERT_GE(shipped.size(), 10u);
    QFile raw(ShippedList());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    for (size_t i = 0; i < shipped.size(); ++i) {
        const QString base = QStringLiteral("CATEGORIES/") + names[int(i)];
        EXPECT_EQ(shipped[i].Name, plain.ReadString(base + QStringLiteral("/CATEGORY_NAME")));
        EXPECT_FALSE(bytes.contains(shipped[i].Name.toUtf8())) << "stored in the clear: " << shipped[i].Name.toStdString();
        QStringList commands;
        plain.ReadChildren(base + QStringLiteral("/COMMANDS"), commands);
        ASSERT_EQ(shipped[i].Commands.size(), size_t(commands.size()));
        for (size_t k = 0; k < shipped[i].Commands.size(); ++k) {
            const QString path = base + QStringLiteral("/COMMANDS/") + commands[int(k)];
            EXPECT_EQ(shipped[i].Commands[k].Code, plain.ReadString(path + QStringLiteral("/CAMERA_CODE")));
            EXPECT_EQ(shipped[i].Commands[k].Info, plain.ReadString(path + QStringLiteral("/INFO")));
            EXPECT_TRUE(shipped[i].Commands[k].Code.contains(QStringLiteral("[IP ADDRESS]")));
        }
    }
}

TEST(Vidra, CategoriesSortByNameAndCommandsKeepTheirOrder)
{
    QTemporaryDir dir;
    Viewer v(SmallList(dir));
    ASSERT_TRUE(v.started);
    EXPECT_EQ(v.form.PnlList->isVisible(), true);
    EXPECT_TRUE(v.form.PnlBottom->isVisible());
    EXPECT_FALSE(v.form.ProgressBar->isVisible());
    EXPECT_EQ(Text(v.TopLevel()), Text({"1st camera", "Alpha", "Mała kamera", "zeta cams"}));
    ASSERT_NE(v.Command(QStringLiteral("zeta cams"), 1), nullptr);
    EXPECT_EQ(v.Command(QStringLiteral("zeta cams"), 0)->text(1), QStringLiteral("two places"));
    EXPECT_EQ(v.Command(QStringLiteral("zeta cams"), 1)->text(1), QStringLiteral("first in file: second"));
    EXPECT_EQ(v.form.treeBasic->headerItem()->text(0), QStringLiteral("Cameras"));
    emit v.form.treeBasic->header()->sectionClicked(0);
    EXPECT_EQ(Text(v.TopLevel()), Text({"zeta cams", "Mała kamera", "Alpha", "1st camera"}));
    EXPECT_EQ(v.Command(QStringLiteral("zeta cams"), 0)->text(1), QStringLiteral("two places"));
    emit v.form.treeBasic->header()->sectionClicked(0);
    EXPECT_EQ(v.TopLevel().first(), QStringLiteral("1st camera"));
}

TEST(Vidra, TheLetterBarJumpsToTheFirstMakeOfThatLetter)
{
    QTemporaryDir dir;
    Viewer v(SmallList(dir));
    v.form.LetterClicked('Z' - 'A');
    ASSERT_NE(v.form.treeBasic->currentItem(), nullptr);
    EXPECT_EQ(v.form.treeBasic->currentItem()->text(0), QStringLiteral("zeta cams"));
    EXPECT_TRUE(v.form.treeBasic->currentItem()->isSelected());
    v.form.LetterClicked('Q' - 'A');
    EXPECT_EQ(v.form.treeBasic->currentItem()->text(0), QStringLiteral("zeta cams"));
    v.form.LetterClicked('M' - 'A');
    EXPECT_EQ(v.form.treeBasic->currentItem()->text(0), QStringLiteral("Mała kamera"));
    EXPECT_EQ(v.form.Letters[0]->width(), 20);
    EXPECT_EQ(v.form.Letters[25]->text(), QStringLiteral("Z"));
}

TEST(Vidra, TheTypedAddressReplacesThePlaceholderStepByStep)
{
    QTemporaryDir dir;
    Viewer v(SmallList(dir));
    v.form.treeBasic->setCurrentItem(v.Command(QStringLiteral("zeta cams"), 0));
    EXPECT_EQ(v.form.memIPAddress->text(), QStringLiteral("http://[IP ADDRESS]/b?mirror=[IP ADDRESS]"));
    QString typed;
    for (QChar c : QStringLiteral("10.0.0.1")) {
        typed += c;
        v.form.edtIPCam->setText(typed);
    }
    // Only the first placeholder takes the address.
    EXPECT_EQ(v.form.memIPAddress->text(), QStringLiteral("http://10.0.0.1/b?mirror=[IP ADDRESS]"));
    v.form.edtIPCam->clear();
    EXPECT_EQ(v.form.memIPAddress->text(), QStringLiteral("http://[IP ADDRESS]/b?mirror=[IP ADDRESS]"));
    v.form.edtIPCam->setText(QStringLiteral("192.168.1.64"));
    v.form.treeBasic->setCurrentItem(v.Command(QStringLiteral("Mała kamera"), 0));
    EXPECT_EQ(v.form.memIPAddress->text(), QStringLiteral("http://192.168.1.64/żółw.jpg"));
    // A category empties the field.
    v.form.treeBasic->setCurrentItem(v.form.treeBasic->topLevelItem(0));
    EXPECT_TRUE(v.form.memIPAddress->text().isEmpty());
    EXPECT_EQ(FillInAddress(QStringLiteral("  "), QStringLiteral("1.2.3.4"), QString()), QStringLiteral("  "));
}

TEST(Vidra, CopyPutsTheCommandOnTheClipboardAndCloses)
{
    QTemporaryDir dir;
    Viewer v(SmallList(dir));
    v.form.edtIPCam->setText(QStringLiteral("10.1.2.3"));
    v.form.treeBasic->setCurrentItem(v.Command(QStringLiteral("Alpha"), 0));
    QApplication::clipboard()->clear();
    v.form.btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://10.1.2.3/snap.jpg"));
    EXPECT_FALSE(v.form.isVisible());
}

TEST(Vidra, AListThatCannotBeReadShowsError002)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.xml"));
    WriteAll(bad, "<CONFIGURATION><CATEGORIES></CONFIGURATION>");
    for (const QString &list : {dir.filePath(QStringLiteral("missing.xml")), bad}) {
        SCOPED_TRACE(list.toStdString());
        Viewer v(list, {QStringLiteral("camlist"), QStringLiteral("pl")});
        EXPECT_FALSE(v.form.PnlList->isVisible());
        EXPECT_FALSE(v.form.PnlBottom->isVisible());
        EXPECT_FALSE(v.form.ProgressBar->isVisible());
        EXPECT_TRUE(v.form.PnlBackground->isVisible());
        EXPECT_EQ(v.form.PnlBackground->text(), QStringLiteral("Error 002"));
    }
}

TEST(Vidra, ScramblingKeepsTheTextAndHidesIt)
{
    for (const QString &t : {QStringLiteral("rtsp://[IP ADDRESS]:554/cam/realmonitor?channel=1&subtype=0"),
                             QStringLiteral("Łódź kamera"), QString()}) {
        const QString s = ScrambleCameraText(t);
        EXPECT_EQ(UnscrambleCameraText(s), t);
        if (!t.isEmpty()) {
            EXPECT_NE(s, t);
        }
    }
    // The list reads whatever the station's own scrambling settings are.
    EXPECT_EQ(CameraListScrambleParams().Key, TScrambleParams{40939}.Key);
}
