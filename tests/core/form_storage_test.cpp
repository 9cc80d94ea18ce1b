// Window position files: placement, grid column order and widths, picker sizes.
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/widgets/FormSizeHelper.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/vykFieldRoles.h"
#include "support/TestFolders.h"

namespace {

// A list window as the list windows build theirs: a grid with three fields A, B, C.
struct TListWindow
{
    // Builds the window in the order the storage needs: file name, section path and placement are
    // set before the helper is attached. With columnsLater the helper meets a grid without a
    // model, and the test attaches the model itself later.
    explicit TListWindow(TPlacementKind placement = TPlacementKind::SizeAndLocation, bool columnsLater = false)
    {
        form = std::make_unique<QWidget>();
        form->resize(500, 300);
        auto *layout = new QVBoxLayout(form.get());
        grid = new QTableView(form.get());
        // The object name becomes the prefix of the stored value names, as in
        // DBGrid_ColumnField_1, so another name here would no longer match the values the tests
        // look for.
        grid->setObjectName(QStringLiteral("DBGrid"));
        // The form owns the model, not the grid, so it survives setModel(nullptr) and can be
        // attached again.
        model = new QStandardItemModel(2, 3, form.get());
        const char *fields[] = {"A", "B", "C"};
        for (int c = 0; c < 3; ++c) {
            model->setHeaderData(c, Qt::Horizontal, QStringLiteral("Title %1").arg(fields[c]));
            // The field name is kept under its own role beside the title, and it is the field
            // name, C and not Title C, that goes into the file.
            model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(fields[c]), FieldNameRole);
        }
        grid->setModel(model);
        // Explicit widths give the tests a known designed value that does not depend on the style.
        for (int c = 0; c < 3; ++c)
            grid->horizontalHeader()->resizeSection(c, 100);
        layout->addWidget(grid);
        storage = new TFormStorage(form.get());
        storage->SetWindowFileName(QStringLiteral("tabcst.ini"));
        storage->AppStoragePath = QStringLiteral("FormTabCstGrid\\");
        storage->Placement = placement;
        if (columnsLater)
            grid->setModel(nullptr);
        helper = std::make_unique<TGridSaveColumnHelper>(grid, storage);
    }
    // The helper was given the grid and the storage, both children of the form, so it must go
    // before the form deletes them.
    ~TListWindow()
    {
        helper.reset();
        form.reset();
    }
    // Gives the field names from left to right as shown. Moving a section changes only its visual
    // position, so each position is first turned into the model column behind it.
    QStringList order() const
    {
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << ModelFieldName(model, grid->horizontalHeader()->logicalIndex(i));
        return out;
    }
    // Takes a visual position counted from 0, while sectionSize wants the model column.
    int widthAt(int position) const
    {
        QHeaderView *h = grid->horizontalHeader();
        return h->sectionSize(h->logicalIndex(position));
    }

    std::unique_ptr<QWidget> form;
    QTableView *grid = nullptr;
    QStandardItemModel *model = nullptr;
    TFormStorage *storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> helper;
};

// The file is opened without text mode, so the \r\n line ends stay visible to the checks. A file
// that cannot be opened gives an empty string, the same as an empty file.
QString ReadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

} // namespace

// Each character becomes two hex digits, and the value name is part of the coding, so text encoded
// under one name has to be decoded under that same name.
TEST(FormStorage, EncodesWithTheValueNameAsKey)
{
    // "640" XOR "For": '6'^'F' = 0x70, '4'^'o' = 0x5b, '0'^'r' = 0x42.
    EXPECT_EQ(TFormStorage::EncodeStoredText(QStringLiteral("640"), QStringLiteral("FormWidth")),
              QStringLiteral("705b42"));
    EXPECT_EQ(TFormStorage::DecodeStoredText(QStringLiteral("705b42"), QStringLiteral("FormWidth")),
              QStringLiteral("640"));
    // The key repeats for texts longer than itself.
    const QString longText = QStringLiteral("NR_REJESTRACYJNY_POJAZDU");
    EXPECT_EQ(TFormStorage::DecodeStoredText(TFormStorage::EncodeStoredText(longText, QStringLiteral("K")),
                                             QStringLiteral("K")),
              longText);
    // Polish letters survive the round trip.
    const QString polish = QStringLiteral("ŁÓDŹ_ŻÓŁW");
    EXPECT_EQ(TFormStorage::DecodeStoredText(TFormStorage::EncodeStoredText(polish, QStringLiteral("x")),
                                             QStringLiteral("x")),
              polish);
    // An odd number of digits or a character that is not hex gives an empty string instead of a
    // partly decoded value.
    EXPECT_EQ(TFormStorage::DecodeStoredText(QStringLiteral("7"), QStringLiteral("x")), QString());
    EXPECT_EQ(TFormStorage::DecodeStoredText(QStringLiteral("zz"), QStringLiteral("x")), QString());
}

TEST(FormStorage, FirstOpeningWithoutFileKeepsDesign)
{
    // Declared before the window, the station is destroyed after it, so the window is closed and
    // deleted while the station still exists.
    vyktest::TempStation station;
    TListWindow w;
    w.form->show();
    EXPECT_EQ(w.order(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(w.widthAt(0), 100);
    EXPECT_EQ(w.form->size(), QSize(500, 300));
}

// The first window writes its state when it closes and the second reads it when it is shown. The
// second starts from the designed 500 by 300 and columns A, B, C, so the expected values can only
// come from the file.
TEST(FormStorage, ColumnsAndWindowComeBackWhereLeft)
{
    vyktest::TempStation station;
    {
        TListWindow w;
        w.form->show();
        QHeaderView *h = w.grid->horizontalHeader();
        h->moveSection(2, 0); // C, A, B
        // After the move, position 0 is model column 2, so C gets 150, A gets 60 and B gets 80.
        h->resizeSection(h->logicalIndex(0), 150);
        h->resizeSection(h->logicalIndex(1), 60);
        h->resizeSection(h->logicalIndex(2), 80);
        w.form->move(40, 50);
        w.form->resize(640, 420);
        ASSERT_EQ(w.order(), (QStringList{"C", "A", "B"}));
        w.form->close();
    }
    const QString file = JoinPath(TFormStorage::PositionFolder(), QStringLiteral("tabcst.ini"));
    const QString text = ReadFile(file);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[FormTabCstGrid]\r\n")));
    // The rectangle is stored as left, top, right, bottom: 40 + 640 = 680 and 50 + 420 = 470.
    EXPECT_TRUE(text.contains(QStringLiteral("NormPos=40,50,680,470\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("MinMaxPos=-1,-1,-1,-1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("PixelsPerInch=")));
    // The field at position 1 is C, encoded with its value name.
    EXPECT_TRUE(text.contains(QStringLiteral("DBGrid_ColumnField_1=")
                              + TFormStorage::EncodeStoredText("C", "DBGrid_ColumnField_1")));
    // Positions in the file count from 1, so width 1 belongs to C, the column at widthAt(0).
    EXPECT_TRUE(text.contains(QStringLiteral("DBGrid_ColumnWidth_1=")
                              + TFormStorage::EncodeStoredText("150", "DBGrid_ColumnWidth_1")));
    // All field values come before all width values.
    EXPECT_LT(text.indexOf(QStringLiteral("DBGrid_ColumnField_3")), text.indexOf(QStringLiteral("DBGrid_ColumnWidth_1")));

    TListWindow again;
    again.form->show();
    EXPECT_EQ(again.order(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(again.widthAt(0), 150);
    EXPECT_EQ(again.widthAt(1), 60);
    EXPECT_EQ(again.widthAt(2), 80);
    EXPECT_EQ(again.form->size(), QSize(640, 420));
    EXPECT_EQ(again.form->pos(), QPoint(40, 50));
}

// A grid whose data set gives its columns only when it opens (after the window was
// shown) keeps its columns all the same.
TEST(FormStorage, ColumnsThatComeAfterTheFirstShowAreKeptToo)
{
    vyktest::TempStation station;
    // The helper meets the grid before its columns; they come after the first show.
    auto lateWindow = [] {
        auto w = std::make_unique<TListWindow>(TPlacementKind::SizeAndLocation, true);
        w->form->show();
        w->grid->setModel(w->model);
        // The event loop runs once before the window is used, so the columns may also be restored
        // by a call queued when the model arrived.
        QCoreApplication::processEvents();
        return w;
    };
    {
        auto w = lateWindow();
        QHeaderView *h = w->grid->horizontalHeader();
        h->moveSection(2, 0); // C, A, B
        h->resizeSection(h->logicalIndex(0), 170);
        w->form->close();
    }
    auto again = lateWindow();
    EXPECT_EQ(again->order(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(again->widthAt(0), 170);
}

TEST(FormStorage, LocationOnlyKeepsDesignedSize)
{
    vyktest::TempStation station;
    {
        TListWindow w(TPlacementKind::Location);
        w.form->show();
        w.form->move(30, 20);
        // The size is changed as well, to show that only the position comes back.
        w.form->resize(700, 500);
        w.form->close();
    }
    TListWindow again(TPlacementKind::Location);
    again.form->show();
    EXPECT_EQ(again.form->pos(), QPoint(30, 20));
    EXPECT_EQ(again.form->size(), QSize(500, 300));
}

TEST(FormStorage, BadStoredValuesAreSkipped)
{
    vyktest::TempStation station;
    // No window has saved anything yet, so the folder has to be made by hand.
    ASSERT_TRUE(QDir().mkpath(TFormStorage::PositionFolder()));
    // Position 1 names a field the grid no longer has, position 2 names C; the
    // widths are 0, missing and garbage; the section name's case differs.
    QFile f(JoinPath(TFormStorage::PositionFolder(), QStringLiteral("tabcst.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Encodes the value under its own name, as the storage does, so the bad values fail for their
    // content and not for their coding.
    auto line = [](const QString &name, const QString &value) {
        return (name + "=" + TFormStorage::EncodeStoredText(value, name) + "\r\n").toLatin1();
    };
    // NormPos is stored as plain text, so it is written without encoding. The foreign section is
    // there for the check after saving.
    f.write("[Other]\r\nKeep=1\r\n\r\n[formtabcstgrid]\r\nNormPos=garbage\r\n");
    f.write(line("DBGrid_ColumnField_1", "GONE"));
    // The lower-case c must still find field C.
    f.write(line("DBGrid_ColumnField_2", "c"));
    f.write(line("DBGrid_ColumnWidth_1", "0"));
    f.write(line("DBGrid_ColumnWidth_3", "abc"));
    f.close();

    {
        TListWindow w;
        w.form->show();
        // GONE is skipped, C moves to position 2, and A and B keep their order around it, which
        // gives A, C, B.
        EXPECT_EQ(w.order(), (QStringList{"A", "C", "B"}));
        // A stored width of 0 is not applied, and neither is abc for position 3 below, so both
        // columns stay at 100.
        EXPECT_EQ(w.widthAt(0), 100);
        EXPECT_EQ(w.widthAt(2), 100);
        EXPECT_EQ(w.form->size(), QSize(500, 300));
        w.form->close();
    }
    // Saving keeps the file's other sections.
    const QString text = ReadFile(f.fileName());
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\r\nKeep=1\r\n")));
}

TEST(FormStorage, NoFileNameKeepsNoPositions)
{
    vyktest::TempStation station;
    QWidget form;
    // Here the storage is a local with a parent; declared after the form, it is destroyed first
    // and leaves the form's children before the form would delete them.
    TFormStorage storage(&form);
    // A name that leads out of the folder is refused and IniFileName stays empty, which means that
    // nothing is stored.
    EXPECT_FALSE(storage.SetWindowFileName(QStringLiteral("../escape.ini")));
    EXPECT_TRUE(storage.IniFileName.isEmpty());
    // Placement is switched on, so the empty file name is the only thing left to keep the window
    // from saving.
    storage.Placement = TPlacementKind::SizeAndLocation;
    form.show();
    form.close();
    EXPECT_FALSE(QFile::exists(JoinPath(station.commonAppData(), QStringLiteral("Orvel/Vyk/config/escape.ini"))));
}

TEST(FormSizeHelper, PickerSizeComesBackOnFirstShow)
{
    vyktest::TempStation station;
    auto makePicker = [](std::unique_ptr<QWidget> &form, std::unique_ptr<TFormSizeHelper> &helper) {
        form = std::make_unique<QWidget>();
        form->resize(400, 250);
        auto *storage = new TFormStorage(form.get());
        storage->SetWindowFileName(QStringLiteral("cmbgridtabone.ini"));
        storage->AppStoragePath = QStringLiteral("FormCmbGridTabOne\\");
        helper = std::make_unique<TFormSizeHelper>(form.get(), storage);
    };
    std::unique_ptr<QWidget> form;
    std::unique_ptr<TFormSizeHelper> helper;
    makePicker(form, helper);
    form->show();
    // Showing the form only reads the stored size into RestoredWidth and RestoredHeight;
    // ApplyRestoredSize then sets it. Zero means nothing was stored, and the designed size stays.
    EXPECT_EQ(helper->RestoredHeight, 0);
    helper->ApplyRestoredSize();
    EXPECT_EQ(form->size(), QSize(400, 250)); // nothing stored yet
    form->resize(640, 333);
    form->close();
    // makePicker replaces the form before the helper, so both are emptied here first, or the old
    // helper would outlive its form.
    helper.reset();
    form.reset();

    const QString text = ReadFile(JoinPath(TFormStorage::PositionFolder(), QStringLiteral("cmbgridtabone.ini")));
    // The same hex digits as in the encoding test, 640 under the name FormWidth.
    EXPECT_TRUE(text.contains(QStringLiteral("FormWidth=705b42\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("NormPos"))); // pickers store no placement

    // The new picker starts again at 400 by 250, so 640 by 333 has to come from the file.
    makePicker(form, helper);
    form->show();
    EXPECT_EQ(helper->RestoredWidth, 640);
    EXPECT_EQ(helper->RestoredHeight, 333);
    helper->ApplyRestoredSize();
    EXPECT_EQ(form->size(), QSize(640, 333));
}

TEST(FormSizeHelper, StoredZeroKeepsDesignedSize)
{
    vyktest::TempStation station;
    ASSERT_TRUE(QDir().mkpath(TFormStorage::PositionFolder()));
    QFile f(JoinPath(TFormStorage::PositionFolder(), QStringLiteral("cmbgridcar.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only a height is stored, and it is 0; the width is missing altogether. The section name is
    // AppStoragePath without its trailing backslash.
    f.write(("[FormCmbGridCar]\r\nFormHeight=" + TFormStorage::EncodeStoredText("0", "FormHeight") + "\r\n").toLatin1());
    f.close();
    QWidget form;
    form.resize(300, 200);
    auto *storage = new TFormStorage(&form);
    storage->SetWindowFileName(QStringLiteral("cmbgridcar.ini"));
    storage->AppStoragePath = QStringLiteral("FormCmbGridCar\\");
    // Declared after the form, the helper is destroyed before it, while the storage it was given
    // still exists as the form's child.
    TFormSizeHelper helper(&form, storage);
    form.show();
    helper.ApplyRestoredSize();
    EXPECT_EQ(helper.RestoredHeight, 0);
    EXPECT_EQ(form.size(), QSize(300, 200));
}
