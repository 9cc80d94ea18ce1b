// Quillon offscreen, as an operator uses it: its command line, the catalogue's
// list and language, a catalogue template edited (moved by keys, a text changed,
// undo, redo) and saved under a new name, a user template saved in place, the
// refused ".fr3" files, a template that cannot be loaded, the canvas under the
// mouse, bands and objects added and deleted, and the preview.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

#include "core/vykPlatform.h"
#include "designer/cDesignCanvas.h"
#include "designer/cDesignDocument.h"
#include "designer/frameDesignProperties.h"
#include "designer/frmDesigner.h"
#include "designer/frmMainReportDesignerVyk.h"
#include "designer/cDesignPreview.h"
#include "printouts/engine/vykReportCatalogue.h"
#include "printouts/engine/vykReportWriter.h"
#include "printouts/vykReportOutput.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"

using namespace vykreport;

namespace {

// VYK_SOURCE_DIR is a string literal set by the build, so it joins the folder at compile time and
// the path points into the source tree, whatever the working directory is.
QString Shipped(const QString &name) { return QStringLiteral(VYK_SOURCE_DIR "/printouts/printer/") + name; }

// ASSERT_TRUE returns from this helper only. The test is marked as failed, but the caller goes on
// to its next line.
void Write(const QString &file, const QByteArray &bytes)
{
    // QFile::open creates a file but not its folder, so the missing parents are made first. SetUp
    // relies on this for the program folder, which it never creates itself.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, the same as an empty file. Tests that
// compare contents therefore rely on the path being right.
QByteArray Read(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with a catalogue of four entries and their templates.
class Quillon : public ::testing::Test
{
protected:
    // Runs before each test on fresh temporary folders, so a catalogue or template changed by one
    // test is never seen by the next.
    void SetUp() override
    {
        program = dir.filePath(QStringLiteral("Quillon"));
        printer = dir.filePath(QStringLiteral("printer"));
        languages = dir.filePath(QStringLiteral("fr_localization"));
        QDir().mkpath(languages);
        // The folder must exist before the copies below, because QFile::copy does not create it.
        QDir().mkpath(printer);
        for (const char *t : {"receipt_graphic.vrt", "receipt_matrix.vrt", "prtlabel.vrt"})
            ASSERT_TRUE(QFile::copy(Shipped(QString::fromLatin1(t)), printer + QLatin1Char('/') + QLatin1String(t)));
        // The file exists, so its catalogue entry is listed, but its contents cannot be read as a
        // template.
        Write(printer + QStringLiteral("/broken.vrt"), "{ this is not a template");
        // The entries are out of order on purpose of the checks below: 10 stands first and would
        // also sort before 2 as text, while the list is expected to run 1, 2, 3, 10. Entry 4 names
        // a file that is not there.
        Write(program + QStringLiteral("/reports.vyk"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VYK_REPORTS>\n  <LANGUAGE>1</LANGUAGE>\n"
              "  <PROGRAM_NAME>Vyk</PROGRAM_NAME>\n  <REPORTS>\n"
              "    <R><ID>10</ID><NAME>Uszkodzony</NAME><FILE>broken.vrt</FILE></R>\n"
              "    <R><ID>2</ID><NAME>Kwit igłowy</NAME><FILE>receipt_matrix.vrt</FILE></R>\n"
              "    <R><ID>1</ID><NAME>Kwit graficzny</NAME><FILE>receipt_graphic.vrt</FILE></R>\n"
              "    <R><ID>3</ID><NAME>Etykieta</NAME><FILE>prtlabel.vrt</FILE></R>\n"
              "    <R><ID>4</ID><NAME>Brak pliku</NAME><FILE>missing.vrt</FILE></R>\n"
              "  </REPORTS>\n</VYK_REPORTS>\n");
        // The folder lies under the station's common data folder, not under dir. The window is
        // expected to find it when it is given a template folder that exists.
        userFolder = station.commonAppData() + QStringLiteral("/Orvel/Vyk/printertpl");
        QDir().mkpath(userFolder);
        ASSERT_TRUE(QFile::copy(Shipped(QStringLiteral("prtlabel.vrt")), userFolder + QStringLiteral("/kw.vrt")));
        // The .tinf file beside a user template holds the name that the list shows for it. Its
        // line end must not reach the list, which is expected to read just "Kwit klienta".
        Write(userFolder + QStringLiteral("/kw.tinf"), "Kwit klienta\r\n");
        // The hooks are static and so outlive a test. They are cleared before and after each one,
        // because a hook left behind would hold references to the locals of a test that has ended.
        TFormDesigner::ExecHook = nullptr;
        TFormReportPreview::ShowHook = nullptr;
    }
    void TearDown() override
    {
        TFormDesigner::ExecHook = nullptr;
        TFormReportPreview::ShowHook = nullptr;
    }
    // Builds the main window with its messages and file dialogs replaced, so that nothing waits
    // for an operator. FormCreate is left to the test, since its result is part of what is
    // checked. The lambdas hold the fixture's pointer, so the window must not outlive the test.
    std::unique_ptr<TFormMainReportDesignerVyk> Window(const QStringList &args)
    {
        auto w = std::make_unique<TFormMainReportDesignerVyk>(args, program);
        w->Tell = [this](const QString &t) { told << t; };
        // The answer is read when the dialog would open, not when the window is built, so a test
        // may set or change saveAnswer later. Title and suggested path are kept as one
        // "title|path" string.
        w->ChooseSaveFile = [this](const QString &title, const QString &suggested) {
            saveDialogs << title + QLatin1Char('|') + suggested;
            return saveAnswer;
        };
        w->ChooseOpenFile = [this](const QString &, const QString &) { return openAnswer; };
        return w;
    }
    std::unique_ptr<TFormMainReportDesignerVyk> Standard() { return Window({QStringLiteral("-PL"), languages, printer}); }
    // Focuses the list entry of the file.
    static void Focus(TFormMainReportDesignerVyk &w, const QString &file)
    {
        // Column 2 holds the file name. Without a match the current entry stays as it was, so a
        // wrong name shows up only in the checks that follow.
        for (int i = 0; i < w.vstReports->topLevelItemCount(); ++i)
            if (w.vstReports->topLevelItem(i)->text(2) == file)
                w.vstReports->setCurrentItem(w.vstReports->topLevelItem(i));
    }
    // The first text item of the template whose place is on the millimetre grid.
    static TDesignPath GridText(TDesignDocument &doc)
    {
        // Only the left edge is tested for a whole millimetre, for example 12.0 but not 12.5. A
        // step of 1 mm from there gives an exact sum, so tests can compare with x0 + 5. The 10 mm
        // to the right leave room within the first page's width for such moves.
        for (vykreport::TReportItem *it : doc.Report().AllItems())
            if (it->Kind == TObjectKind::Text && it->Rect.left() == std::floor(it->Rect.left()) &&
                it->Rect.left() + 10 < doc.Report().Pages[0]->Width)
                return doc.Find(it->Name);
        // Without such an item a default path is returned, which is why callers check IsItem()
        // before they use it.
        return TDesignPath();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    vyktest::TempStation station;
    QTemporaryDir dir;
    QString program, printer, languages, userFolder;
    // Both lists grow through the whole test and are never cleared, so the sizes checked later in
    // a test count the earlier messages and dialogs too.
    QStringList told, saveDialogs;
    QString saveAnswer, openAnswer;
};

} // namespace

TEST_F(Quillon, TheCommandLineDecidesWhetherAndHowItStarts)
{
    EXPECT_FALSE(Window({})->FormCreate()); // no parameter
    {
        // This window is built directly and not by Window(), because it needs a program folder
        // without reports.vyk.
        QTemporaryDir empty;
        TFormMainReportDesignerVyk w({QStringLiteral("-PL")}, empty.path());
        EXPECT_FALSE(w.FormCreate()); // no catalogue
    }
    {
        // The language switch is accepted in lower case as well. It wins over the catalogue, whose
        // own language is 1.
        auto w = Window({QStringLiteral("-en")});
        ASSERT_TRUE(w->FormCreate());
        EXPECT_EQ(w->Language(), 2);
        EXPECT_TRUE(w->actLangEN->isChecked());
        EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("btnReportEdit"))->text(),
                  QStringLiteral("Edit selected report"));
        EXPECT_EQ(w->vstReports->headerItem()->text(1), QStringLiteral("Report"));
        EXPECT_EQ(w->LanguageFolder(), QString());
        // With only the language given, the template folder is derived from the program folder and
        // the language folder stays empty.
        EXPECT_EQ(w->Catalogue()->TemplateFolder, program + QStringLiteral("/printer"));
    }
    {
        // A template folder that does not exist leaves both at their defaults.
        auto w = Window({QStringLiteral("-DE"), languages, dir.filePath(QStringLiteral("nowhere"))});
        ASSERT_TRUE(w->FormCreate());
        EXPECT_EQ(w->Language(), 3);
        // The language folder is still taken, with a slash added, although the argument after it
        // is rejected.
        EXPECT_EQ(w->LanguageFolder(), languages + QLatin1Char('/'));
        EXPECT_EQ(w->Catalogue()->TemplateFolder, program + QStringLiteral("/printer"));
        EXPECT_EQ(w->Catalogue()->UserTemplateFolder, program + QStringLiteral("/printertpl/"));
        // The default template folders do not exist in this fixture, so every entry's file is
        // missing and the list is empty.
        EXPECT_EQ(w->vstReports->topLevelItemCount(), 0);
    }
    {
        // The first argument names no language, so the catalogue's own applies, but it must be
        // there: the folders are taken by their position after it.
        auto w = Window({QStringLiteral("anything"), languages, printer});
        ASSERT_TRUE(w->FormCreate());
        EXPECT_EQ(w->Language(), 1); // the catalogue's
        EXPECT_EQ(w->Catalogue()->TemplateFolder, printer);
        // The user folder ends with a slash and the template folder does not. Code that joins a
        // file name to either has to respect that.
        EXPECT_EQ(w->Catalogue()->UserTemplateFolder, userFolder + QLatin1Char('/'));
        // The catalogue's entries by number, the missing file left out, the user template last.
        QStringList rows;
        for (int i = 0; i < w->vstReports->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *n = w->vstReports->topLevelItem(i);
            rows << n->text(0) + QLatin1Char('|') + n->text(1) + QLatin1Char('|') + n->text(2);
        }
        // Five catalogue entries less the missing file, plus one user template, make five rows.
        // The user template has no number, so its row starts with an empty first column.
        EXPECT_EQ(rows, QStringList({QStringLiteral("1|Kwit graficzny|receipt_graphic.vrt"),
                                     QStringLiteral("2|Kwit igłowy|receipt_matrix.vrt"),
                                     QStringLiteral("3|Etykieta|prtlabel.vrt"),
                                     QStringLiteral("10|Uszkodzony|broken.vrt"),
                                     QStringLiteral("|Kwit klienta|kw.vrt")}));
    }
}

TEST_F(Quillon, TheChosenLanguageIsKeptInTheCatalogueAndAFileOfOursOverridesTheTexts)
{
    // Each line pairs a key with its text, parted by a tab. Only one key is given, so the other
    // German texts checked below must still come from the built-in ones.
    Write(languages + QStringLiteral("/German.tsv"), "# ours\nactReportEdit\tVorlage öffnen\n");
    {
        auto w = Standard();
        ASSERT_TRUE(w->FormCreate());
        EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("btnReportEdit"))->text(),
                  QStringLiteral("Edytuj wybrany raport"));
        // The switch takes effect at once on buttons and list headings, without a new FormCreate.
        w->actLangDE->trigger();
        // The button follows the text of actReportEdit, the key overridden in the file.
        EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("btnReportEdit"))->text(), QStringLiteral("Vorlage öffnen"));
        EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("btnCustomReportEdit"))->text(),
                  QStringLiteral("Vorlage laden"));
        EXPECT_EQ(w->vstReports->headerItem()->text(2), QStringLiteral("Dateinamen"));
        // Written when the program closes.
        EXPECT_TRUE(Read(program + QStringLiteral("/reports.vyk")).contains("<LANGUAGE>1</LANGUAGE>"));
    }
    // The inner block has ended here and with it the window, whose closing writes the language.
    // Reading the file inside the block still gives 1.
    EXPECT_TRUE(Read(program + QStringLiteral("/reports.vyk")).contains("<LANGUAGE>3</LANGUAGE>"));
    // "?" names no language, so the 3 read back below can only come from the catalogue.
    auto again = Window({QStringLiteral("?"), languages, printer});
    ASSERT_TRUE(again->FormCreate());
    EXPECT_EQ(again->Language(), 3);
    EXPECT_TRUE(again->actLangDE->isChecked());
    EXPECT_EQ(again->vstReports->headerItem()->text(1), QStringLiteral("Druckvorlage"));
}

TEST_F(Quillon, ACatalogueTemplateIsEditedByKeysAndSavedUnderANewName)
{
    auto w = Standard();
    ASSERT_TRUE(w->FormCreate());
    Focus(*w, QStringLiteral("receipt_graphic.vrt"));
    saveAnswer = dir.filePath(QStringLiteral("mine/receipt_copy.vrt"));
    QDir().mkpath(QFileInfo(saveAnswer).absolutePath());
    // These are filled inside the hook and read after it, when the designer and its document may
    // be gone. That is why the item's name and position are kept rather than a pointer.
    QString moved;
    double x0 = 0;
    // Shows that the hook was called. Without it, a designer that never opened would skip all the
    // checks inside the hook unnoticed.
    bool ran = false;
    // The hook receives the designer in place of an operator and must close or leave it by itself.
    // An ASSERT inside ends only the lambda, and the test then continues after
    // actReportEditExecute.
    TFormDesigner::ExecHook = [&](TFormDesigner &d) {
        ran = true;
        d.show();
        TDesignDocument &doc = *d.Document();
        const TDesignPath path = GridText(doc);
        ASSERT_TRUE(path.IsItem());
        moved = doc.ItemAt(path)->Name;
        x0 = doc.ItemAt(path)->Rect.left();
        const QString text0 = doc.ItemAt(path)->Text;
        // Select it with the mouse, then five steps to the right by keys.
        QTest::mouseClick(d.Canvas, Qt::LeftButton, {}, d.Canvas->ItemRect(path).center());
        // The click must have hit this item. Otherwise the keys below would move whatever else is
        // selected.
        ASSERT_EQ(doc.Selection(), path);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(d.Canvas, Qt::Key_Right);
        // Five presses of 1 mm each: an item at 12 would now be at 17.
        EXPECT_DOUBLE_EQ(doc.ItemAt(path)->Rect.left(), x0 + 5);
        // A new text through the property panel.
        d.Properties->memText->setPlainText(QStringLiteral("Nowy [NR_WAZENIA]"));
        EXPECT_EQ(doc.ItemAt(path)->Text, QStringLiteral("Nowy [NR_WAZENIA]"));
        EXPECT_TRUE(doc.IsModified());
        // Takes back the text alone. The move came earlier in the history, so the item stays at x0
        // + 5, and the panel has to follow the document back to the old text.
        d.actUndo->trigger();
        EXPECT_EQ(doc.ItemAt(path)->Text, text0);
        EXPECT_EQ(d.Properties->memText->toPlainText(), text0);
        EXPECT_DOUBLE_EQ(doc.ItemAt(path)->Rect.left(), x0 + 5); // the five steps were one move
        d.actRedo->trigger();
        EXPECT_EQ(doc.ItemAt(path)->Text, QStringLiteral("Nowy [NR_WAZENIA]"));
        // A catalogue template goes to a file the operator names, every time.
        d.actSave->trigger();
        EXPECT_FALSE(doc.IsModified());
        // Nothing has changed since the first save, yet the dialog is expected again, which makes
        // the two entries counted below.
        d.actSave->trigger();
        d.close();
    };
    EXPECT_TRUE(w->actReportEditExecute());
    EXPECT_TRUE(ran);
    EXPECT_EQ(saveDialogs.size(), 2);
    // The suggested name is the path of the catalogue template itself, so the operator has to pick
    // another one to keep the original.
    EXPECT_EQ(saveDialogs.value(0), QStringLiteral("Zapisz raport...|") + printer + QStringLiteral("/receipt_graphic.vrt"));
    // The template in the catalogue's folder must still match the shipped one byte for byte, since
    // the edit went to saveAnswer.
    EXPECT_EQ(Read(printer + QStringLiteral("/receipt_graphic.vrt")), Read(Shipped(QStringLiteral("receipt_graphic.vrt"))));
    // The copy is read back through the report loader and the item is found by name, so the check
    // covers the whole way through the file.
    TReport saved;
    ASSERT_TRUE(saved.LoadFromFile(saveAnswer)) << saved.LastError().toStdString();
    vykreport::TReportItem *it = saved.FindItem(moved, TObjectKind::Text);
    ASSERT_TRUE(it);
    EXPECT_DOUBLE_EQ(it->Rect.left(), x0 + 5);
    EXPECT_EQ(it->Text, QStringLiteral("Nowy [NR_WAZENIA]"));
    // The catalogue lists what it listed.
    EXPECT_EQ(w->vstReports->topLevelItemCount(), 5);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Quillon, AUserTemplateIsSavedInPlaceWithoutADialog)
{
    auto w = Standard();
    ASSERT_TRUE(w->FormCreate());
    Focus(*w, QStringLiteral("kw.vrt"));
    // The designer is not shown here. The item is selected through the document and the key event
    // goes straight to the canvas.
    TFormDesigner::ExecHook = [&](TFormDesigner &d) {
        TDesignDocument &doc = *d.Document();
        const TDesignPath path = GridText(doc);
        ASSERT_TRUE(path.IsItem());
        doc.Select(path);
        QTest::keyClick(d.Canvas, Qt::Key_Down, Qt::ShiftModifier); // one millimetre higher
        d.actSave->trigger();
        EXPECT_FALSE(doc.IsModified());
    };
    // Must be read before the designer runs, since the save overwrites this very file.
    const QByteArray before = Read(userFolder + QStringLiteral("/kw.vrt"));
    EXPECT_TRUE(w->actReportEditExecute());
    EXPECT_TRUE(w->EditInPlace());
    EXPECT_TRUE(saveDialogs.isEmpty());
    EXPECT_NE(Read(userFolder + QStringLiteral("/kw.vrt")), before);

    // "Edytuj dowolny plik" asks for the name even after a user template.
    openAnswer = userFolder + QStringLiteral("/kw.vrt");
    saveAnswer.clear(); // the operator cancels
    bool modifiedAfterCancel = false;
    // Replaces the earlier hook. The state is copied out because the document belongs to the
    // designer's run.
    TFormDesigner::ExecHook = [&](TFormDesigner &d) {
        d.Document()->Select(GridText(*d.Document()));
        QTest::keyClick(d.Canvas, Qt::Key_Left);
        d.actSave->trigger();
        modifiedAfterCancel = d.Document()->IsModified();
    };
    // The result is true although the save was cancelled: it tells that the template was opened
    // for editing, not that it was written.
    EXPECT_TRUE(w->acCustomtReportEditExecute());
    EXPECT_EQ(saveDialogs.size(), 1);
    EXPECT_TRUE(modifiedAfterCancel); // nothing written, the change still pending
}

TEST_F(Quillon, FastReportFilesAreRefusedAndABrokenTemplateSaysWhy)
{
    auto w = Standard();
    ASSERT_TRUE(w->FormCreate());
    bool opened = false;
    // Only records that the designer was reached. Both refusals below have to happen before that
    // point.
    TFormDesigner::ExecHook = [&](TFormDesigner &) { opened = true; };
    openAnswer = dir.filePath(QStringLiteral("old.fr3"));
    Write(openAnswer, "<?xml version=\"1.0\"?><TfrxReport/>");
    EXPECT_FALSE(w->acCustomtReportEditExecute());
    EXPECT_FALSE(opened);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral(".fr3"))) << told[0].toStdString();

    Focus(*w, QStringLiteral("broken.vrt"));
    EXPECT_FALSE(w->actReportEditExecute());
    EXPECT_FALSE(opened);
    // The second message adds to the first, so told[1] belongs to this attempt.
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains(QStringLiteral("broken.vrt")));
    // The reason given by the loader must reach the operator, not just the file name.
    EXPECT_TRUE(told[1].contains(QStringLiteral("not a template"))) << told[1].toStdString();

    // Saving under a ".fr3" name is refused too.
    Focus(*w, QStringLiteral("prtlabel.vrt"));
    saveAnswer = dir.filePath(QStringLiteral("label.fr3"));
    bool saved = true;
    // Save is called directly because triggering the action gives no result back. The flag starts
    // as true, so the check also fails if the hook never runs.
    TFormDesigner::ExecHook = [&](TFormDesigner &d) { saved = d.Save(false); };
    EXPECT_TRUE(w->actReportEditExecute());
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFile::exists(saveAnswer));
    EXPECT_EQ(told.size(), 3);
}

TEST_F(Quillon, TheDesignerEditsOnlyItsTemplate)
{
    // The designer gets pointers to the document and the texts, so both are declared before it and
    // are destroyed after it.
    TDesignDocument doc;
    ASSERT_TRUE(doc.Load(printer + QStringLiteral("/prtlabel.vrt"), nullptr));
    TDesignerTexts texts;
    TFormDesigner d(&doc, &texts);
    QStringList names;
    // Separators carry no object name and are skipped. The comparison below fixes the order of the
    // actions as well as their number.
    for (QAction *a : d.findChild<QToolBar *>(QStringLiteral("tbDesigner"))->actions())
        if (!a->objectName().isEmpty())
            names << a->objectName();
    // No new report, no other file, no recent files.
    EXPECT_EQ(names, QStringList({QStringLiteral("actSave"), QStringLiteral("actSaveAs"), QStringLiteral("actUndo"),
                                  QStringLiteral("actRedo"), QStringLiteral("actAddText"), QStringLiteral("actAddLine"),
                                  QStringLiteral("actAddRect"), QStringLiteral("actAddPicture"),
                                  QStringLiteral("actAddBarcode"), QStringLiteral("actDelete"),
                                  QStringLiteral("actPreview"), QStringLiteral("actZoomIn"),
                                  QStringLiteral("actZoomOut"), QStringLiteral("actCloseDesigner")}));
    // Closing with a change asks; No closes without writing.
    doc.Select(GridText(doc));
    QTest::keyClick(d.Canvas, Qt::Key_Up);
    ASSERT_TRUE(doc.IsModified());
    d.show();
    // Must be in place before close(), since the question is modal and would otherwise wait for an
    // operator.
    vyktest::TBoxAnswer answer(QMessageBox::No);
    d.close();
    // Lets the pending events run, so that the answer and the closing have taken effect before
    // they are checked.
    QTest::qWait(20);
    // Exactly one question is expected. It is in Polish, the language of a TDesignerTexts that has
    // loaded nothing.
    EXPECT_EQ(answer.Texts, QStringList({QStringLiteral("Szablon został zmieniony. Zapisać zmiany?")}));
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Quillon, TheCanvasMovesAndSizesOnTheGridUnderTheMouse)
{
    TDesignDocument doc;
    ASSERT_TRUE(doc.Load(printer + QStringLiteral("/receipt_graphic.vrt"), nullptr));
    TDesignerTexts texts;
    TFormDesigner d(&doc, &texts);
    d.show();
    TDesignCanvas *c = d.Canvas;
    const TDesignPath path = GridText(doc);
    ASSERT_TRUE(path.IsItem());
    vykreport::TReportItem *it = doc.ItemAt(path);
    const QRectF start = it->Rect;
    // Turns millimetres into pixels of the canvas, so the drags below do not depend on the zoom or
    // screen resolution.
    const double k = c->PxPerMm();
    // Dragged by 10.4 mm right and 3.3 mm down: 10 and 3 on the grid.
    const QPoint from = c->ItemRect(path).center();
    QTest::mousePress(c, Qt::LeftButton, {}, from);
    // Pixels are whole numbers, so the distance is rounded. At 3 pixels per mm, 10.4 mm would
    // become 31 pixels, or 10.33 mm, which still falls to 10 on the grid.
    const QPoint to = from + QPoint(int(std::lround(10.4 * k)), int(std::lround(3.3 * k)));
    // The event is built by hand so that it carries the held left button. Qt reports no single
    // button for a move, hence NoButton, and gives the held ones separately.
    QMouseEvent move(QEvent::MouseMove, to, c->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &move);
    QTest::mouseRelease(c, Qt::LeftButton, {}, to);
    EXPECT_DOUBLE_EQ(it->Rect.left(), doc.SnapX(start.left() + 10.4));
    EXPECT_DOUBLE_EQ(it->Rect.top(), doc.SnapY(start.top() + 3.3));
    EXPECT_EQ(it->Rect.size(), start.size());
    // Press, move and release together make a single step of the history.
    EXPECT_EQ(doc.UndoStack()->count(), 1);
    // The lower right handle makes it 5 mm wider.
    const QRect r = c->ItemRect(path);
    const QPoint corner = r.bottomRight();
    QTest::mousePress(c, Qt::LeftButton, {}, corner);
    const QPoint wider = corner + QPoint(int(std::lround(5 * k)), 0);
    QMouseEvent grow(QEvent::MouseMove, wider, c->mapToGlobal(wider), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &grow);
    QTest::mouseRelease(c, Qt::LeftButton, {}, wider);
    // The right edge snaps, not the width. If the item's width is not a whole number of grid
    // steps, the gain differs from 5 by up to a step, hence the tolerance.
    EXPECT_NEAR(it->Rect.width(), start.width() + 5, 1.0);
    EXPECT_EQ(it->Rect.right(), doc.SnapX(it->Rect.right()));
    // A band's lower edge sets its height.
    const TDesignPath band = path.BandPath();
    const double h0 = doc.BandAt(band)->Height;
    const QRect body = c->BandBody(band);
    QPoint edge(body.left() + 2, body.bottom());
    // Where no object lies.
    for (int x = body.left() + 2; x < body.right() && c->HitTest(edge).IsItem(); x += 5)
        edge.setX(x);
    QTest::mousePress(c, Qt::LeftButton, {}, edge);
    const QPoint lower = edge + QPoint(0, int(std::lround(4 * k)));
    QMouseEvent down(QEvent::MouseMove, lower, c->mapToGlobal(lower), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &down);
    QTest::mouseRelease(c, Qt::LeftButton, {}, lower);
    EXPECT_NEAR(doc.BandAt(band)->Height, h0 + 4, 1.0);
    // Grabbing the edge also selects the band, which is where Tab starts from below.
    EXPECT_EQ(doc.Selection(), band);
    // Tab walks on to the next object.
    QTest::keyClick(c, Qt::Key_Tab);
    EXPECT_NE(doc.Selection(), band);
    // Undo takes it all back, step by step.
    while (doc.UndoStack()->canUndo())
        d.actUndo->trigger();
    // The item is looked up again by its path, which still holds because nothing was added or
    // deleted in this test.
    EXPECT_EQ(doc.ItemAt(path)->Rect, start);
    EXPECT_EQ(doc.BandAt(band)->Height, h0);
}

// The status line reads the selected object's place and size as the station writes
// numbers: a decimal comma, the two coordinates apart by a semicolon.
TEST_F(Quillon, TheStatusLineShowsMillimetresWithTheStationsDecimalSeparator)
{
    TDesignDocument doc;
    ASSERT_TRUE(doc.Load(printer + QStringLiteral("/receipt_graphic.vrt"), nullptr));
    // The expected text is in millimetres, so the template has to be one that is not dot matrix.
    ASSERT_FALSE(doc.IsDotMatrix());
    TDesignerTexts texts;
    TFormDesigner d(&doc, &texts);
    d.show();
    const TDesignPath path = GridText(doc);
    ASSERT_TRUE(path.IsItem());
    // Values with and without a fraction: 30 must show as "30,0" and 5.5 as "5,5", always with one
    // decimal.
    doc.SetItemRect(path, QRectF(12.5, 30, 40, 5.5), QStringLiteral("test"));
    doc.Select(path);
    auto *status = d.findChild<QLabel *>(QStringLiteral("lblStatus"));
    ASSERT_TRUE(status);
    const QString sep = FormatSettings().DecimalSeparator;
    // The text is written with commas and each one is replaced by the station's separator. This
    // works because every comma in it is a decimal one; the semicolon between the coordinates
    // stays.
    const QString expected = QStringLiteral("12,5; 30,0 mm   40,0 x 5,5 mm").replace(QLatin1Char(','), sep);
    EXPECT_EQ(status->text(), doc.ItemAt(path)->Name + QStringLiteral("   ") + expected);
}

// Every action of the tool bar is on it, with its picture and its name, at the size
// the designer opens and on a 1280 pixel wide screen: none waits in the overflow menu.
TEST_F(Quillon, EveryToolBarActionIsShownWithItsNameAndPicture)
{
    TDesignDocument doc;
    ASSERT_TRUE(doc.Load(printer + QStringLiteral("/receipt_graphic.vrt"), nullptr));
    TDesignerTexts texts;
    TFormDesigner d(&doc, &texts);
    d.show();
    auto *bar = d.findChild<QToolBar *>(QStringLiteral("tbDesigner"));
    ASSERT_TRUE(bar);
    // The opening width is checked first, then 1280. The height is left alone.
    for (int width : {d.width(), 1280}) {
        SCOPED_TRACE(width);
        d.resize(width, d.height());
        // The tool bar lays out its buttons in response to events, so they have to run before the
        // geometry is read.
        QTest::qWait(20);
        for (QAction *a : bar->actions()) {
            if (a->isSeparator())
                continue;
            SCOPED_TRACE(a->objectName().toStdString());
            QWidget *w = bar->widgetForAction(a);
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            // The button's geometry is in the coordinates of its parent, the bar, so it can be
            // compared with the bar's own rectangle.
            EXPECT_TRUE(bar->rect().contains(w->geometry()));
            auto *b = qobject_cast<QToolButton *>(w);
            ASSERT_TRUE(b);
            // A button may show a default action other than the one placed on the bar. What the
            // operator sees is then that action's text and picture.
            const QAction *shown = b->defaultAction() ? b->defaultAction() : a;
            EXPECT_FALSE(shown->text().isEmpty());
            EXPECT_FALSE(shown->icon().isNull());
            EXPECT_FALSE(shown->toolTip().isEmpty());
            // With icons only, the text would be set but not visible.
            EXPECT_NE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
    }
    auto *zoomIn = d.findChild<QAction *>(QStringLiteral("actZoomIn"));
    ASSERT_TRUE(zoomIn);
    EXPECT_EQ(zoomIn->text(), QStringLiteral("Powiększ"));
    // The tool tip goes on in brackets after the name, so it says more than the button does.
    EXPECT_TRUE(zoomIn->toolTip().startsWith(QStringLiteral("Powiększ (")));
}

TEST_F(Quillon, BandsAndObjectsAreAddedAndDeleted)
{
    TDesignDocument doc;
    ASSERT_TRUE(doc.Load(printer + QStringLiteral("/prtlabel.vrt"), nullptr));
    TDesignerTexts texts;
    TFormDesigner d(&doc, &texts);
    // The template as text is the yardstick for the whole test: deleting everything added must
    // lead back to it exactly, and so must undoing.
    const QByteArray original = doc.Text();
    const size_t bands = doc.Report().Pages[0]->Bands.size();
    // With the page chosen first, the new band goes to the top level of that page, as the count
    // below confirms.
    doc.SetCurrentPage(0);
    const TDesignPath data = doc.AddBand(TBandKind::MasterData);
    ASSERT_TRUE(data.IsBand());
    EXPECT_EQ(doc.Report().Pages[0]->Bands.size(), bands + 1);
    EXPECT_EQ(doc.BandAt(data)->Height, 10);
    // A header chosen with the data band selected goes into it.
    const TDesignPath header = doc.AddBand(TBandKind::Header);
    // The path has one index for each level: the data band on the page, then the header inside it.
    ASSERT_EQ(header.Bands.size(), 2u);
    EXPECT_EQ(doc.BandAt(data)->Bands.size(), 1u);
    // The text goes into the selected header and becomes the selection itself, so the deletions
    // below can follow each other without selecting again.
    d.actAddText->trigger();
    ASSERT_TRUE(doc.Selection().IsItem());
    vykreport::TReportItem *added = doc.ItemAt(doc.Selection());
    EXPECT_EQ(added->FontFamily, QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(added->Name.startsWith(QStringLiteral("Memo")));
    // Finding the item by its name leads back to the same path, so no earlier object has that
    // name.
    EXPECT_TRUE(doc.Find(added->Name) == doc.Selection());
    d.actDelete->trigger(); // the text
    // After an item is deleted the selection falls back to its band, here the header. The next
    // deletion depends on this.
    EXPECT_TRUE(doc.Selection().IsBand());
    d.actDelete->trigger(); // the header
    EXPECT_TRUE(doc.BandAt(data)->Bands.empty());
    // Selected explicitly, so the result does not depend on what is selected after the header is
    // gone.
    doc.Select(data);
    QTest::keyClick(d.Canvas, Qt::Key_Delete);
    EXPECT_EQ(doc.Report().Pages[0]->Bands.size(), bands);
    EXPECT_EQ(doc.Text(), original);
    // Undo brings each back.
    d.actUndo->trigger();
    d.actUndo->trigger();
    EXPECT_EQ(doc.BandAt(data)->Bands.size(), 1u);
    // What is left brings the text back and then removes the text, the header and the data band in
    // turn, the additions being undone too.
    while (doc.UndoStack()->canUndo())
        d.actUndo->trigger();
    EXPECT_EQ(doc.Text(), original);
}

TEST_F(Quillon, ThePreviewShowsVariableNamesAndSampleRows)
{
    for (const char *file : {"receipt_graphic.vrt", "receipt_matrix.vrt"}) {
        SCOPED_TRACE(file);
        TDesignDocument doc;
        ASSERT_TRUE(doc.Load(printer + QLatin1Char('/') + QLatin1String(file), nullptr));
        TDesignerTexts texts;
        TFormDesigner d(&doc, &texts);
        QStringList shown;
        QStringList fonts;
        int pages = 0;
        // What the preview is given: the template laid out with sample values.
        TDesignPreview preview(doc.Text(), printer);
        ASSERT_TRUE(preview.Prepare(nullptr));
        for (const TPreparedPage &pg : preview.Report().Prepared().Pages) {
            ++pages;
            for (const TPreparedObject &o : pg.Objects)
                if (o.Kind == TObjectKind::Text) {
                    shown << o.Text;
                    fonts << o.FontFamily;
                }
        }
        EXPECT_GE(pages, 1);
        const QString all = shown.join(QLatin1Char('\n'));
        // A variable shows its name; a dataset field its name and sample row.
        QString variable;
        for (vykreport::TReportItem *it : doc.Report().AllItems()) {
            // Matches an item whose whole text is one name in brackets: "[NR_WAZENIA]" gives
            // "NR_WAZENIA", while "Nowy [NR_WAZENIA]" does not match. The first hit is enough.
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\[([A-Z_0-9]+)\\]$")).match(it->Text);
            if (m.hasMatch() && !m.captured(1).endsWith(QLatin1Char('#'))) {
                variable = m.captured(1);
                break;
            }
        }
        ASSERT_FALSE(variable.isEmpty());
        EXPECT_TRUE(all.contains(variable)) << variable.toStdString();
        // The brackets must be gone. A name still in brackets would mean that the template's text
        // was printed without being evaluated.
        EXPECT_FALSE(all.contains(QLatin1Char('[') + variable + QLatin1Char(']')));
        if (doc.IsDotMatrix()) {
            EXPECT_TRUE(fonts.contains(QStringLiteral("Liberation Mono")));
        }
        bool reached = false;
        // Set anew in each round, because the hook refers to the flag of that round only.
        TFormReportPreview::ShowHook = [&](TFormReportPreview &p) {
            reached = true;
            EXPECT_FALSE(p.HasPrintButton());
        };
        d.actPreview->trigger();
        EXPECT_TRUE(reached);
    }
}

// The property panel: each change is one step of the history.
TEST_F(Quillon, ThePropertyPanelEditsPageBandAndItem)
{
    TDesignDocument doc;
    ASSERT_TRUE(doc.Load(printer + QStringLiteral("/receipt_graphic.vrt"), nullptr));
    TDesignerTexts texts;
    TFormDesigner d(&doc, &texts);
    TDesignProperties *p = d.Properties;
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand. The index is set first because the signal carries it.
    auto choose = [](QComboBox *c, const QVariant &data) {
        c->setCurrentIndex(c->findData(data));
        Q_EMIT c->activated(c->currentIndex());
    };
    // The page: A5, turned, a wider left margin.
    doc.Select(TDesignPath{0, {}, -1});
    choose(p->cmbPaper, 11);
    p->cmbOrientation->setCurrentIndex(1);
    Q_EMIT p->cmbOrientation->activated(1);
    p->spnMargin[0]->setValue(15);
    const TReportPage &page = *doc.Report().Pages[0];
    EXPECT_EQ(page.PaperSize, 11);
    EXPECT_TRUE(page.Landscape);
    EXPECT_EQ(page.Width, 210);
    // A5 is 148 x 210 mm upright, so turning it swaps the two and the width becomes 210.
    EXPECT_EQ(page.Height, 148);
    EXPECT_EQ(page.MarginLeft, 15);
    EXPECT_FALSE(p->spnPageWidth->isEnabled()); // a standard sheet has its size
    // A band: its kind, dataset, rows and height.
    const TDesignPath band = doc.Find(QStringLiteral("MasterDataMain"));
    doc.Select(band);
    choose(p->cmbKind, int(TBandKind::DetailData));
    p->cmbDataset->setCurrentText(QStringLiteral("frxWeighing"));
    // Text set by code does not count as finished editing, so the signal that Enter or leaving the
    // field would send is emitted here.
    Q_EMIT p->cmbDataset->lineEdit()->editingFinished();
    // A spin box reports a changed value even when code sets it, so no signal has to be sent by
    // hand.
    p->spnRows->setValue(4);
    p->spnBandHeight->setValue(12.5);
    const TReportBand &b = *doc.BandAt(band);
    EXPECT_EQ(b.BandKind, TBandKind::DetailData);
    EXPECT_EQ(b.Dataset, QStringLiteral("frxWeighing"));
    EXPECT_EQ(b.Rows, 4);
    EXPECT_EQ(b.Height, 12.5);
    // An item: place, font, alignment, frame, format; another one a barcode.
    const TDesignPath item = GridText(doc);
    doc.Select(item);
    p->spnX->setValue(20);
    p->spnW->setValue(30);
    p->spnFontSize->setValue(11);
    p->chkBold->setChecked(true);
    choose(p->cmbAlign, int(Qt::AlignRight));
    choose(p->cmbVAlign, int(Qt::AlignBottom));
    p->chkFrame->setChecked(true);
    p->edtFormat->setText(QStringLiteral("%2.3f"));
    Q_EMIT p->edtFormat->editingFinished();
    const vykreport::TReportItem &it = *doc.ItemAt(item);
    EXPECT_EQ(it.Rect.left(), 20);
    EXPECT_EQ(it.Rect.width(), 30);
    EXPECT_EQ(it.FontSize, 11);
    EXPECT_TRUE(it.Bold);
    // The two boxes each set their own half of one flag value, and the vertical choice must not
    // wipe out the horizontal one.
    EXPECT_EQ(it.Align, Qt::AlignRight | Qt::AlignBottom);
    EXPECT_TRUE(it.Frame);
    EXPECT_EQ(it.DisplayFormat, QStringLiteral("%2.3f"));
    // A field chosen from the list goes into the text where the cursor is.
    p->memText->moveCursor(QTextCursor::End);
    const int field = p->cmbInsertField->findText(QStringLiteral("[P_001_VALUE]"));
    ASSERT_GT(field, 0);
    p->cmbInsertField->setCurrentIndex(field);
    Q_EMIT p->cmbInsertField->activated(field);
    EXPECT_TRUE(doc.ItemAt(item)->Text.endsWith(QStringLiteral("[P_001_VALUE]")));
    // The new barcode becomes the selection, and the panel then edits it instead of the text item.
    d.actAddBarcode->trigger();
    choose(p->cmbBarcode, QStringLiteral("code128"));
    choose(p->cmbRotation, 90);
    // This reference holds only while the barcode exists. The undo loop below removes it, so it
    // must not be used after that.
    const vykreport::TReportItem &code = *doc.ItemAt(doc.Selection());
    EXPECT_EQ(code.Kind, TObjectKind::Barcode);
    EXPECT_EQ(code.BarcodeType, QStringLiteral("code128"));
    EXPECT_EQ(code.Rotation, 90);
    // A name another object has is refused.
    p->edtItemName->setText(QStringLiteral("MasterDataMain"));
    Q_EMIT p->edtItemName->editingFinished();
    EXPECT_NE(code.Name, QStringLiteral("MasterDataMain"));
    // All of it goes back step by step.
    const int steps = doc.UndoStack()->count();
    // The test makes 19 changes: 3 to the page, 4 to the band, 9 to the item and 3 for the
    // barcode. The lower bound leaves room for a choice that already had its value.
    EXPECT_GE(steps, 15);
    while (doc.UndoStack()->canUndo())
        d.actUndo->trigger();
    TReport original;
    ASSERT_TRUE(original.LoadFromFile(printer + QStringLiteral("/receipt_graphic.vrt")));
    // Both sides are written by the same serialiser, so the layout of the JSON in the file does
    // not matter, only its contents.
    EXPECT_EQ(doc.Text(), TemplateToJson(original));
}

TEST(ShippedCatalogue, NamesEveryShippedTemplateInOrder)
{
    TReportsXml catalogue(QStringLiteral(VYK_SOURCE_DIR "/designer/reports.vyk"));
    ASSERT_TRUE(catalogue.Opened()) << catalogue.Error().toStdString();
    catalogue.TemplateFolder = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    // Points nowhere, so that no user template of the machine running the test can enter the list.
    catalogue.UserTemplateFolder = QStringLiteral("/nonexistent/");
    EXPECT_EQ(catalogue.ProgramName, QStringLiteral("Vyk"));
    EXPECT_EQ(catalogue.Language, 1);
    const auto &items = catalogue.GetReportList();
    QStringList listed;
    for (size_t i = 0; i < items.size(); ++i) {
        // The numbers must run 1, 2, 3 without a gap. An entry whose file is missing is left out
        // of the list and shows up here as a jump.
        EXPECT_EQ(items[i].Id, QString::number(i + 1));
        EXPECT_FALSE(items[i].Name.isEmpty());
        listed << items[i].GetFileTitle();
    }
    // The list is in order of number and the folder in order of name, so the titles are sorted
    // first. The comparison then finds both a template without an entry and one listed twice.
    listed.sort();
    EXPECT_EQ(listed, QDir(catalogue.TemplateFolder).entryList({QStringLiteral("*.vrt")}, QDir::Files, QDir::Name));
}

// The program itself: started without parameters it ends at once, showing nothing.
TEST(QuillonProgram, WaitsWithItsMessageWhenStartedWithoutParameters)
{
    // Without parameters it says how it is started and waits for the operator, not
    // ending on its own; it does not fail on the way.
    QProcess program;
    // waitForReadyRead waits on the current read channel only, so it has to be standard error,
    // where the message appears.
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(VYK_QUILLON_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000)) << program.errorString().toStdString();
    QByteArray said;
    // Waits up to 300 times 100 ms, about 30 seconds, and stops early once the message has come or
    // the program has ended.
    for (int i = 0; i < 300 && !said.contains("Quillon: ") && program.state() == QProcess::Running; ++i)
        if (program.waitForReadyRead(100))
            said += program.readAllStandardError();
    // Collects what arrived after the last wait, including the output of a program that ended, so
    // that a failure shows all it said.
    said += program.readAllStandardError();
    EXPECT_TRUE(said.contains("Quillon: ")) << said.toStdString();
    EXPECT_EQ(program.state(), QProcess::Running) << program.errorString().toStdString();
    program.terminate();
    // A program may ignore the polite request to end. After 5 seconds it is killed, so that no
    // process is left behind by the test.
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    // The shipped catalogue lies beside it.
    EXPECT_TRUE(QFileInfo(QFileInfo(QStringLiteral(VYK_QUILLON_PROGRAM)).absoluteDir().filePath(
                              QStringLiteral("reports.vyk")))
                    .isFile());
}
