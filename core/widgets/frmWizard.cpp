/*
 * Runs a modal dialog that turns the rows of a Qt item model into a CSV or xlsx file. The column
 * page fills ChosenFields when the export page is entered; BuildExportList then copies the model's
 * rows as text into ListExp, whose ticks decide which rows are written. The CSV writer takes its
 * text from that list, while the spreadsheet writer goes back to the model for typed values and
 * uses the list just for the ticks. ShowPage switches pages and titles, and the handlers called
 * after it by NextPage and PreviousPage do the work of the page. Both writers therefore need
 * BuildExportList to have run first. Captions and titles come from a translation table through
 * UpdateStrings, which runs again on a language change.
 */
#include "core/decimal/Decimal.h"
#include "core/widgets/frmWizard.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/XlsxwriterLibrary.h"

#include <cmath>

#include "core/ModuleDispacher.h"
#include "core/vykFieldRoles.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

// ShowPage and the end of an export read these globals directly, so UpdateStrings has to fill them
// before a page title is set.
QString strtxtWizStep1;
QString strtxtWizTxt1;
QString strtxtWizStep2;
QString strtxtWizTxt2;
QString strtxtWizStep3;
QString strtxtWizExport;
QString strtxtWizExportDone;

// Set by ExecuteExportWizard once the constructor has returned, and reset by the destructor.
TFormWizard *FormWizard = nullptr;

namespace {

// The window's own texts: key, Polish, English.
const char *const kWizardTexts =
    "strtxtWizStep1\tKrok 1\tStep 1\n"
    "strtxtWizTxt1\tZaznacz kolumny, które chcesz eksportować\tCheck columns which you want to export\n"
    "strtxtWizStep2\tKrok 2\tStep 2\n"
    "strtxtWizTxt2\tWybierz format pliku oraz rodzaj eksportu\tChoose file format and type of export\n"
    "strtxtWizStep3\tKrok 3\tStep 3\n"
    "strtxtWizExport\tAby zakończyć kliknij przycisk Eksport\tTo finish press 'Export' button\n"
    "strtxtWizExportDone\tEksport danych został zakończony\tExport is finished\n"
    "FormWizard.Caption\tEksport danych\tData export\n"
    "LblFormat.Caption\tFormat pliku\tFile format\n"
    "LblSepar.Caption\tSeparator kolumn\tColumn separator\n"
    "CmbBoxSepar.Comma\tprzecinek\tcomma\n"
    "CmbBoxSepar.Semicolon\tśrednik\tsemicolon\n"
    "chbAll.Caption\tZaznacz wszystko\tSelect all\n"
    "BtnBack.Caption\t< Wstecz\t< Back\n"
    "BtnNext.Caption\tDalej >\tNext >\n"
    "BtnFinish.Caption\tEksport\tExport\n"
    "BtnCancel.Caption\t&Anuluj\t&Cancel\n";

// Holds a position in FieldInfos, not a model column. The two drift apart when fields are skipped:
// with columns 0, 1, 2 and column 1 hidden, the line for column 2 stores 1.
constexpr int kFieldIndexRole = Qt::UserRole + 1;
constexpr int kMaxCellText = 32767; // the spreadsheet format's limit per cell

// Changes the decimal mark alone; the date and time settings stay those of the program, so dates
// in the list keep the regional form.
TFormatSettings PointFormat()
{
    TFormatSettings fs = FormatSettings(); // a copy: the program's format stays as it is
    fs.DecimalSeparator = QLatin1Char('.');
    return fs;
}

QString ApplicationTitle()
{
    const QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

// "Description (*.xls)|*.XLS" as a file dialog filter. The spreadsheet is written
// in today's format, so its patterns become *.xlsx.
QString DialogFilter(const QString &filterText, bool spreadsheet)
{
    // The text splits at the bar. For a spreadsheet, "Excel (*.xls)|*.XLS" gives the pattern
    // "*.xls", which becomes "*.xlsx", and the result is "Excel (*.xlsx)".
    QString desc = filterText.section(QLatin1Char('|'), 0, 0);
    QString pattern = filterText.section(QLatin1Char('|'), 1, 1).toLower();
    if (spreadsheet) {
        desc.replace(QStringLiteral("(*.xls)"), QStringLiteral("(*.xlsx)"), Qt::CaseInsensitive);
        if (pattern == QLatin1String("*.xls") || pattern.isEmpty())
            pattern = QStringLiteral("*.xlsx");
    } else if (pattern.isEmpty()) {
        pattern = QStringLiteral("*.csv");
    }
    // Drops a bracketed group at the end of the description, since the pattern is added in
    // brackets below and would otherwise appear twice.
    desc.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
    if (desc.isEmpty())
        desc = pattern;
    return QStringLiteral("%1 (%2)").arg(desc, pattern);
}

// One value of a CSV line: in double quotes, quotes inside doubled, so that
// separators, quotes and line breaks in the text stay inside the field.
QString CsvField(const QString &text)
{
    QString t = text;
    // Inner quotes are doubled before the outer pair is added, because the outer pair must stay
    // single: 5" pipe becomes "5"" pipe".
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Makes a sheet name from the file name, extension included. Characters a sheet name may not hold
// become underscores, so "a[1].xlsx" gives "a_1_.xlsx".
QString SheetNameFor(const QString &fileName)
{
    QString name = QFileInfo(fileName).fileName();
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar &c : name)
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    // A sheet name has at most 31 characters and may not begin or end with an apostrophe. The end
    // is checked after the cut, because cutting can bring an apostrophe to the last place.
    name = name.left(31);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QPushButton *MakeButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    b->setAutoDefault(false);
    b->setFixedSize(75, 25);
    return b;
}

} // namespace

// Builds the widgets first, then the column lines, then the texts, and shows the first page last.
// UpdateStrings touches widgets of every page and lines of RouteMap, so it cannot run earlier. The
// model is not owned: DataSet is a QPointer and turns null if the model is destroyed.
TFormWizard::TFormWizard(QWidget *Owner, QAbstractItemModel *DataSet_) : QDialog(Owner), DataSet(DataSet_)
{
    setObjectName(QStringLiteral("FormWizard"));
    // With this attribute exec() deletes the dialog before it returns, so the object has to be
    // created with new and not touched afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is still hidden, so Qt holds the resize event back until it is shown. By then the
    // widgets that LayoutExportPage moves exist.
    resize(481, 332);

    siLang_FormWizard = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    siLang_FormWizard->Table.LoadTsv(QString::fromUtf8(kWizardTexts), QStringLiteral("frmWizard"));
    // Passing this as the context ends the connection together with the window, so the lambda
    // cannot run on a destroyed wizard.
    connect(siLang_FormWizard, &TsiLang::OnChangeLanguage, this, [this] { UpdateStrings(); });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);

    // The route map on the left.
    RouteMap = new QListWidget(this);
    RouteMap->setObjectName(QStringLiteral("RouteMap"));
    RouteMap->setFixedWidth(110);
    // The map just displays the current step: it takes neither focus nor mouse, and UpdateButtons
    // moves its selection.
    RouteMap->setFocusPolicy(Qt::NoFocus);
    RouteMap->setSelectionMode(QAbstractItemView::SingleSelection);
    RouteMap->setAttribute(Qt::WA_TransparentForMouseEvents);
    body->addWidget(RouteMap);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(8, 6, 8, 4);
    body->addLayout(right, 1);
    LblTitle = new QLabel(this);
    LblTitle->setObjectName(QStringLiteral("LblTitle"));
    QFont bold = LblTitle->font();
    bold.setBold(true);
    LblTitle->setFont(bold);
    LblSubtitle = new QLabel(this);
    LblSubtitle->setObjectName(QStringLiteral("LblSubtitle"));
    LblSubtitle->setWordWrap(true);
    right->addWidget(LblTitle);
    right->addWidget(LblSubtitle);

    JvWizard = new QStackedWidget(this);
    JvWizard->setObjectName(QStringLiteral("JvWizard"));
    right->addWidget(JvWizard, 1);

    // Step 1: the columns.
    m_pages[PageColumns] = new QWidget;
    m_pages[PageColumns]->setObjectName(QStringLiteral("JvWizPage1"));
    auto *l1 = new QVBoxLayout(m_pages[PageColumns]);
    l1->setContentsMargins(0, 0, 0, 0);
    LstView = new QListWidget(m_pages[PageColumns]);
    LstView->setObjectName(QStringLiteral("LstView"));
    l1->addWidget(LstView);

    // Step 2: the format.
    m_pages[PageFormat] = new QWidget;
    m_pages[PageFormat]->setObjectName(QStringLiteral("JvWizPage2"));
    auto *l2 = new QVBoxLayout(m_pages[PageFormat]);
    m_lblFormat = new QLabel(m_pages[PageFormat]);
    RBtn2 = new QRadioButton(QStringLiteral("CSV"), m_pages[PageFormat]);
    RBtn2->setObjectName(QStringLiteral("RBtn2"));
    RBtn1 = new QRadioButton(QStringLiteral("Microsoft Excel"), m_pages[PageFormat]);
    RBtn1->setObjectName(QStringLiteral("RBtn1"));
    auto *group = new QButtonGroup(this);
    group->addButton(RBtn2);
    group->addButton(RBtn1);
    RBtn2->setChecked(true);
    m_lblSepar = new QLabel(m_pages[PageFormat]);
    CmbBoxSepar = new QComboBox(m_pages[PageFormat]);
    CmbBoxSepar->setObjectName(QStringLiteral("CmbBoxSepar"));
    // Two blank entries whose positions carry the meaning: 0 is the comma and 1 the semicolon.
    // UpdateStrings fills in the words by index and ChosenSeparator reads the index, so the order
    // must stay.
    CmbBoxSepar->addItem(QString());
    CmbBoxSepar->addItem(QString());
    CmbBoxSepar->setCurrentIndex(0);
    l2->addWidget(m_lblFormat);
    l2->addWidget(RBtn2);
    l2->addWidget(RBtn1);
    l2->addSpacing(8);
    l2->addWidget(m_lblSepar);
    l2->addWidget(CmbBoxSepar);
    l2->addStretch(1);

    // Step 3: the rows. Placed by hand (see LayoutExportPage).
    m_pages[PageExport] = new QWidget;
    m_pages[PageExport]->setObjectName(QStringLiteral("JvPageEksport"));
    ListExp = new QTreeWidget(m_pages[PageExport]);
    ListExp->setObjectName(QStringLiteral("ListExp"));
    ListExp->setRootIsDecorated(false);
    ListExp->setUniformRowHeights(true);
    ListExp->setAlternatingRowColors(true);
    ProgressBar = new QProgressBar(m_pages[PageExport]);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    // A range of 0 to 1 keeps the idle bar empty; QProgressBar shows a busy animation when both
    // ends are 0.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);

    // The finish page.
    m_pages[PageFinish] = new QWidget;
    m_pages[PageFinish]->setObjectName(QStringLiteral("JvWizFinish"));
    LblFinish = new QLabel(m_pages[PageFinish]);
    LblFinish->setObjectName(QStringLiteral("LblFinish"));
    LblFinish->setAlignment(Qt::AlignCenter);
    LblFinishFile = new QLabel(m_pages[PageFinish]);
    LblFinishFile->setObjectName(QStringLiteral("LblFinishFile"));
    LblFinishFile->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblFinishFile->setWordWrap(true);
    LblFinishFile->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // m_pages is indexed by TPage, and adding the pages in that order makes the stack's index
    // equal to the page constant. ActivePage and ShowPage depend on this. The stack also becomes
    // the parent of the pages, which were created without one.
    for (QWidget *p : m_pages)
        JvWizard->addWidget(p);

    // The button bar, 42 pixels.
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    bar->setFixedHeight(42);
    bar->setFrameShape(QFrame::NoFrame);
    auto *lb = new QHBoxLayout(bar);
    lb->setContentsMargins(8, 8, 8, 8);
    chbAll = new QCheckBox(bar);
    chbAll->setObjectName(QStringLiteral("chbAll"));
    lb->addWidget(chbAll);
    lb->addStretch(1);
    BtnBack = MakeButton(bar, "BtnBack");
    BtnNext = MakeButton(bar, "BtnNext");
    BtnFinish = MakeButton(bar, "BtnFinish");
    BtnCancel = MakeButton(bar, "BtnCancel");
    for (QPushButton *b : {BtnBack, BtnNext, BtnFinish, BtnCancel})
        lb->addWidget(b);
    outer->addWidget(bar);

    connect(BtnBack, &QPushButton::clicked, this, &TFormWizard::PreviousPage);
    connect(BtnNext, &QPushButton::clicked, this, &TFormWizard::NextPage);
    connect(BtnFinish, &QPushButton::clicked, this, &TFormWizard::JvPageEksportFinishButtonClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected to clicked, not toggled, so that setChecked in code, as in BuildExportList, does
    // not run chbAllClick and change the ticks.
    connect(chbAll, &QCheckBox::clicked, this, &TFormWizard::chbAllClick);

    // One blank line per page. UpdateStrings sets their texts through item(), which needs the
    // lines to exist.
    for (int i = 0; i < 4; ++i)
        RouteMap->addItem(QString());

    // Create: every visible, non-binary field as a ticked line, in field order.
    chbAll->setChecked(true);
    ChosenSignature.clear();
    if (DataSet) {
        for (int c = 0; c < DataSet->columnCount(); ++c) {
            if (!ModelFieldVisible(DataSet, c) || ModelFieldIsBlob(DataSet, c))
                continue;
            TFieldInfo info{ModelFieldDisplayLabel(DataSet, c), ModelFieldName(DataSet, c), c};
            auto *item = new QListWidgetItem(info.DisplayName, LstView);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            // The size before push_back is the index that this field is about to get.
            item->setData(kFieldIndexRole, int(FieldInfos.size()));
            FieldInfos.push_back(info);
        }
    }

    InstallFocusColoring(this);
    UpdateStrings();
    // Centred on the screen.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    ShowPage(PageColumns);
}

TFormWizard::~TFormWizard()
{
    // A wizard that was created directly, without ExecuteExportWizard, must not clear the pointer
    // to another one that is open.
    if (FormWizard == this)
        FormWizard = nullptr;
}

// Can run at any time after construction: it refills the shared texts, sets the captions, and at
// the end shows the current page again so that its title and subtitle follow the new language.
void TFormWizard::UpdateStrings()
{
    const int lang = siLang_FormWizard->ActiveLanguage();
    auto text = [&](const char *key) { return siLang_FormWizard->Table.GetTextOrDefault(QString::fromLatin1(key), lang); };
    strtxtWizStep1 = text("strtxtWizStep1");
    strtxtWizTxt1 = text("strtxtWizTxt1");
    strtxtWizStep2 = text("strtxtWizStep2");
    strtxtWizTxt2 = text("strtxtWizTxt2");
    strtxtWizStep3 = text("strtxtWizStep3");
    strtxtWizExport = text("strtxtWizExport");
    strtxtWizExportDone = text("strtxtWizExportDone");
    setWindowTitle(text("FormWizard.Caption"));
    m_lblFormat->setText(text("LblFormat.Caption"));
    m_lblSepar->setText(text("LblSepar.Caption"));
    CmbBoxSepar->setItemText(0, text("CmbBoxSepar.Comma"));
    CmbBoxSepar->setItemText(1, text("CmbBoxSepar.Semicolon"));
    chbAll->setText(text("chbAll.Caption"));
    BtnBack->setText(text("BtnBack.Caption"));
    BtnNext->setText(text("BtnNext.Caption"));
    BtnFinish->setText(text("BtnFinish.Caption"));
    // The same button reads as cancel before an export has finished and as close afterwards, so a
    // language change has to pick the caption by the flag.
    if (!m_finishReached)
        BtnCancel->setText(text("BtnCancel.Caption"));
    else
        BtnCancel->setText(strtxtCloseWizard.isEmpty() ? QStringLiteral("&Zamknij") : strtxtCloseWizard);
    RouteMap->item(PageColumns)->setText(strtxtWizStep1);
    RouteMap->item(PageFormat)->setText(strtxtWizStep2);
    RouteMap->item(PageExport)->setText(strtxtWizStep3);
    RouteMap->item(PageFinish)->setText(QString());
    // ShowPage copies the globals into the title labels, so the labels would keep the old language
    // without this call. The page itself does not change.
    ShowPage(ActivePage());
}

void TFormWizard::showEvent(QShowEvent *Event)
{
    // FormShow
    UpdateStrings();
    QDialog::showEvent(Event);
}

int TFormWizard::ActivePage() const { return JvWizard->currentIndex(); }

void TFormWizard::UpdateButtons()
{
    const int page = ActivePage();
    // On the finish page the back, next and export buttons are all hidden, which leaves the close
    // button as the one way on.
    BtnBack->setVisible(page == PageFormat || page == PageExport);
    BtnNext->setVisible(page == PageColumns || page == PageFormat);
    BtnFinish->setVisible(page == PageExport);
    BtnCancel->setVisible(true);
    // JvWizardActivePageChanged: the tick-all box belongs to the two list pages.
    chbAll->setVisible(page == PageColumns || page == PageExport);
    // currentIndex() of an empty stack is -1, and the list may have fewer lines than the page
    // number, so both ends are checked.
    if (RouteMap->count() > page && page >= 0)
        RouteMap->setCurrentRow(page);
}

// Switches the page, its titles and the buttons, but does not run the page's handler. Code that
// jumps straight to PageExport must call JvPageEksportPage itself to get the rows built. An index
// outside the four pages is ignored.
void TFormWizard::ShowPage(int Index)
{
    if (Index < 0 || Index > PageFinish)
        return;
    JvWizard->setCurrentIndex(Index);
    switch (Index) {
    case PageColumns:
        LblTitle->setText(strtxtWizStep1);
        LblSubtitle->setText(strtxtWizTxt1);
        break;
    case PageFormat:
        LblTitle->setText(strtxtWizStep2);
        LblSubtitle->setText(strtxtWizTxt2);
        break;
    case PageExport:
        LblTitle->setText(strtxtWizStep3);
        LblSubtitle->setText(strtxtWizExport);
        LayoutExportPage();
        break;
    default:
        LblTitle->setText(QString());
        LblSubtitle->setText(QString());
        break;
    }
    UpdateButtons();
}

// Moves on without checking the ticks. With no column chosen the export page stays empty, and the
// export button then answers with a warning.
void TFormWizard::NextPage()
{
    switch (ActivePage()) {
    case PageColumns:
        ShowPage(PageFormat);
        JvWizPage2Page();
        break;
    case PageFormat:
        ShowPage(PageExport);
        JvPageEksportPage();
        break;
    default:
        break;
    }
}

// Going back leaves ListExp and its ticks alone; BuildExportList decides on the next visit whether
// they still fit.
void TFormWizard::PreviousPage()
{
    switch (ActivePage()) {
    case PageFormat:
        ShowPage(PageColumns);
        JvWizPage1Page();
        break;
    case PageExport:
        ShowPage(PageFormat);
        JvWizPage2Page();
        break;
    default:
        break;
    }
}

void TFormWizard::JvWizPage1Page()
{
    if (m_finishReached)
        BtnCancel->setText(strtxtCancelWizard);
}

void TFormWizard::JvWizPage2Page()
{
    if (m_finishReached)
        BtnCancel->setText(strtxtCancelWizard);
}

void TFormWizard::JvPageEksportPage()
{
    if (m_finishReached)
        BtnCancel->setText(strtxtCancelWizard);
    BuildExportList();
}

// From here on UpdateStrings gives the cancel button its closing caption. The flag is not set back
// during the life of the window.
void TFormWizard::JvWizFinishPage() { m_finishReached = true; }

// One box serves two lists, so the active page decides which one is changed. It works in one
// direction: ticking single lines does not update the box.
void TFormWizard::chbAllClick()
{
    const Qt::CheckState state = chbAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    if (ActivePage() == PageColumns) {
        for (int i = 0; i < LstView->count(); ++i)
            LstView->item(i)->setCheckState(state);
    } else if (ActivePage() == PageExport) {
        for (int i = 0; i < ListExp->topLevelItemCount(); ++i)
            ListExp->topLevelItem(i)->setCheckState(0, state);
    }
}

// Called around the writing of a file. The next button is left out because it is hidden on the
// export page, where writing starts.
void TFormWizard::SetNavigationEnabled(bool Enabled)
{
    BtnBack->setEnabled(Enabled);
    BtnFinish->setEnabled(Enabled);
    BtnCancel->setEnabled(Enabled);
}

void TFormWizard::LayoutExportPage()
{
    // FormResize: the list at (8, 78) of the page in the original layout; here the
    // page starts under the titles, so the list fills it and the bar sits 8 pixels
    // under the list with the list's width.
    QWidget *page = m_pages[PageExport];
    const int w = std::max(0, page->width());
    const int h = std::max(0, page->height());
    const int barH = 17;
    // The list gives up 17 pixels for the bar and 8 for the gap. A page 300 high has a list of 275
    // and a bar from 283 to 300. On a very low page the height stops at 0 instead of going
    // negative.
    ListExp->setGeometry(0, 0, w, std::max(0, h - barH - 8));
    ProgressBar->setGeometry(0, ListExp->height() + 8, w, barH);
    // The finish text is 20 pixels high and centred: on a page 300 high it starts at 140. The file
    // name below it gets room for three wrapped lines.
    LblFinish->setGeometry(0, m_pages[PageFinish]->height() / 2 - 10, m_pages[PageFinish]->width(), 20);
    LblFinishFile->setGeometry(8, LblFinish->geometry().bottom() + 6, std::max(0, m_pages[PageFinish]->width() - 16),
                               3 * LblFinishFile->fontMetrics().height());
}

void TFormWizard::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    LayoutExportPage();
}

// Picks the text form by the type of the edit value. Fractions, dates and times go through the
// regional formatters with the point settings; other types use the plain conversion of QVariant. A
// null model gives an empty text.
QString TFormWizard::ValueText(const QAbstractItemModel *Model, int Row, int Column)
{
    if (!Model)
        return QString();
    const QModelIndex idx = Model->index(Row, Column);
    const QVariant v = Model->data(idx, Qt::EditRole);
    const TFormatSettings point = PointFormat();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatFloatRegional(v.toDouble(), point);
    case QMetaType::QDateTime:
        return FormatDateTimeRegional(v.toDateTime(), point);
    case QMetaType::QDate:
        return FormatDateRegional(v.toDate(), point);
    case QMetaType::QTime:
        return FormatTimeRegional(v.toTime(), point);
    // An invalid variant means the model has no edit value here, so the display text stands in.
    case QMetaType::UnknownType:
        return Model->data(idx, Qt::DisplayRole).toString();
    default:
        return v.toString();
    }
}

// Fills ListExp with the ticked columns and all rows of the model, unless it already shows that
// choice. ChosenFields is set here and is what both writers go by: entry c describes column c of
// ListExp.
void TFormWizard::BuildExportList()
{
    QVector<TFieldInfo> chosen;
    QString signature;
    for (int i = 0; i < LstView->count(); ++i) {
        QListWidgetItem *item = LstView->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const TFieldInfo &info = FieldInfos.at(item->data(kFieldIndexRole).toInt());
        chosen.push_back(info);
        // A unit separator between names, so that "AB"+"C" and "A"+"BC" differ.
        signature += info.FieldName + QChar(0x1F);
    }
    // The same columns as before: the list stays as it is, so rows unticked earlier survive a trip
    // back to change the format. A first visit with nothing ticked also ends here, since the
    // signature is empty and a new tree has one column.
    if (signature == ChosenSignature && ListExp->columnCount() == std::max<int>(1, chosen.size()))
        return;

    // New rows all start ticked, so the box has to say the same.
    chbAll->setChecked(true);
    ChosenSignature = signature;
    ChosenFields = chosen;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListExp->clear();
    QStringList headers;
    for (const TFieldInfo &f : chosen)
        headers << f.DisplayName;
    // With no columns chosen one blank column remains, and its header is hidden below.
    ListExp->setColumnCount(std::max<int>(1, headers.size()));
    ListExp->setHeaderLabels(headers.isEmpty() ? QStringList{QString()} : headers);
    ListExp->header()->setVisible(!headers.isEmpty());

    if (DataSet && !chosen.isEmpty()) {
        // Every row, fetched to the last one.
        while (DataSet->canFetchMore(QModelIndex())) {
            const int before = DataSet->rowCount();
            DataSet->fetchMore(QModelIndex());
            if (DataSet->rowCount() <= before)
                break; // a cursor that fails to deliver more rows ends the count
        }
        const int rows = DataSet->rowCount();
        // At least 1, because with no rows the range 0 to 0 would set the bar to its busy
        // animation.
        ProgressBar->setRange(0, std::max(1, rows));
        // The rows are collected first and handed over in one call, which spares the view an
        // update per row. ListExp then owns them, and its clear() deletes them.
        QList<QTreeWidgetItem *> items;
        items.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            auto *item = new QTreeWidgetItem;
            for (int c = 0; c < chosen.size(); ++c)
                item->setText(c, ValueText(DataSet, r, chosen[c].Column));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
            items << item;
            // Moves the bar at rows 0, 256, 512 and so on, as painting it for each row would slow
            // the loop.
            if (r % 256 == 0)
                ProgressBar->setValue(r);
        }
        ListExp->addTopLevelItems(items);
    }
    ProgressBar->setValue(0);
    QApplication::restoreOverrideCursor();
}

bool TFormWizard::IsSpreadsheetChosen() const { return RBtn1->isChecked(); }

QChar TFormWizard::ChosenSeparator() const
{
    // Any index other than 1, also -1 for no selection, gives the comma.
    return CmbBoxSepar->currentIndex() == 1 ? QLatin1Char(';') : QLatin1Char(',');
}

// Virtual, so a derived class can supply a file name without opening a dialog.
QString TFormWizard::AskSaveFileName(const QString &Filter, const QString &DefaultSuffix, const QString &Folder)
{
    QFileDialog dlg(this, windowTitle(), Folder, Filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(DefaultSuffix);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

// Writes the text of the list, not the model's values, so the file holds what the operator sees.
// Unticked rows are skipped. The whole text is built in memory and encoded in one go.
bool TFormWizard::WriteCsv(const QString &FileName, QChar Separator) const
{
    // Header and rows have the same number of fields: no separator after the last.
    QStringList header;
    for (int c = 0; c < ChosenFields.size(); ++c)
        header << CsvField(TrimText(ListExp->headerItem()->text(c)));
    // Two columns with a semicolon give "Name";"City" and a line break. The break is CR LF on
    // every platform, as the file is opened without text translation.
    QString out = header.join(Separator) + QStringLiteral("\r\n");
    for (int i = 0; i < ListExp->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListExp->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        QStringList fields;
        for (int c = 0; c < ChosenFields.size(); ++c)
            fields << CsvField(c == 0 ? item->text(0) : TrimText(item->text(c)));
        out += fields.join(Separator) + QStringLiteral("\r\n");
    }
    // QSaveFile writes to a temporary file and replaces the target in commit(), so an existing
    // file stays as it was if something fails. commit() also returns false after a failed write,
    // which is why the result of write() is not tested.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The station's spreadsheet users open these files in the Windows code page.
    f.write(ToAnsi(out));
    return f.commit();
}

// Writes typed cells: numbers, booleans and dates go in as such and not as text. The workbook is
// built under a temporary name and takes the target name once it has been closed without error.
bool TFormWizard::WriteSpreadsheet(const QString &FileName) const
{
    // The QPointer is null once the model has been destroyed, and the values are read from the
    // model here.
    if (!DataSet)
        return false;
    // Written next to the target first, so a failure leaves an existing file whole.
    const QFileInfo target(FileName);
    // In the target's own folder, so that the rename at the end stays on one volume.
    QTemporaryFile tmp(JoinPath(target.absolutePath(), QStringLiteral(".vyk_export_XXXXXX.xlsx")));
    if (!tmp.open())
        return false;
    const QString tmpName = tmp.fileName();
    // Closed so that the library can open the file by its name. The object still removes that name
    // when it goes out of scope, which covers the early return below; after a successful rename
    // nothing is left under it.
    tmp.close();

    const QByteArray tmpPath = QFile::encodeName(tmpName);
    lxw_workbook *wb = XlsxWorkbookNew(tmpPath.constData());
    if (!wb)
        return false;
    const QByteArray sheetName = SheetNameFor(FileName).toUtf8();
    lxw_worksheet *ws = XlsxApi().workbook_add_worksheet(wb, sheetName.constData());
    // If the library refuses the name made from the file name, a null name makes it choose a
    // default one.
    if (!ws)
        ws = XlsxApi().workbook_add_worksheet(wb, nullptr);
    lxw_format *dateTimeFormat = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_num_format(dateTimeFormat, "yyyy-mm-dd hh:mm:ss");
    lxw_format *dateFormat = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format *timeFormat = XlsxApi().workbook_add_format(wb);
    XlsxApi().format_set_num_format(timeFormat, "hh:mm:ss");

    // Collects failures from the lambda and from the loops. They stop at the first one but do not
    // return, because the workbook still has to be closed.
    bool ok = ws != nullptr;
    auto writeText = [&](lxw_row_t r, lxw_col_t c, const QString &text) {
        const QByteArray utf8 = text.left(kMaxCellText).toUtf8();
        if (XlsxApi().worksheet_write_string(ws, r, c, utf8.constData(), nullptr) != LXW_NO_ERROR)
            ok = false;
    };
    // Header row: the display labels; every header column 30 characters wide.
    for (int c = 0; ok && c < ChosenFields.size(); ++c) {
        writeText(0, lxw_col_t(c), ChosenFields[c].DisplayName);
        XlsxApi().worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 30, nullptr);
    }
    // The sheet row runs apart from the model row: row 0 is the header, and unticked rows leave no
    // gap. With model rows 0 and 2 ticked out of three, they land in sheet rows 1 and 2.
    lxw_row_t out = 1;
    // Row r of the list stands for row r of the model. The smaller count keeps the index valid in
    // both if the model has gained or lost rows since the list was built.
    const int rows = std::min(DataSet->rowCount(), ListExp->topLevelItemCount());
    for (int r = 0; ok && r < rows; ++r) {
        if (ListExp->topLevelItem(r)->checkState(0) != Qt::Checked)
            continue;
        // Sheet rows count from 0, so LXW_ROW_MAX is the first row that does not exist. Too many
        // rows fail the export instead of cutting it short.
        if (out >= LXW_ROW_MAX) {
            ok = false;
            break;
        }
        for (int c = 0; ok && c < ChosenFields.size(); ++c) {
            const QModelIndex idx = DataSet->index(r, ChosenFields[c].Column);
            QVariant v = DataSet->data(idx, Qt::EditRole);
            // An exact numeric goes to the sheet as its number (a sheet holds doubles).
            if (v.metaType() == QMetaType::fromType<TDecimal>())
                v = v.value<TDecimal>().ToDouble();
            const lxw_col_t col = lxw_col_t(c);
            lxw_error err = LXW_NO_ERROR;
            switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort: {
                const double d = v.toDouble();
                // A number cell cannot hold infinity or NaN, so these are written as text.
                if (std::isfinite(d))
                    err = XlsxApi().worksheet_write_number(ws, out, col, d, nullptr);
                else
                    writeText(out, col, v.toString());
                break;
            }
            case QMetaType::Bool:
                err = XlsxApi().worksheet_write_boolean(ws, out, col, v.toBool() ? 1 : 0, nullptr);
                break;
            case QMetaType::QDateTime:
            case QMetaType::QDate:
            case QMetaType::QTime: {
                // The three types are brought to one QDateTime. A plain date gets midnight; a
                // plain time gets a stand-by date that just makes the value complete and is not
                // passed on.
                const QDateTime dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                     : v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                      : QDateTime(QDate(1899, 12, 31), v.toTime());
                // An invalid date leaves the cell empty and does not count as an error.
                if (!dt.isValid())
                    break;
                lxw_datetime x{};
                // For a plain time the year, month and day stay 0, which the library takes as a
                // time without a date: 12:00 is stored as 0.5.
                if (v.typeId() != QMetaType::QTime) {
                    x.year = dt.date().year();
                    x.month = dt.date().month();
                    x.day = dt.date().day();
                }
                x.hour = dt.time().hour();
                x.min = dt.time().minute();
                // The seconds field is a double, so milliseconds go in as a fraction: 30 s and 250
                // ms give 30.25.
                x.sec = dt.time().second() + dt.time().msec() / 1000.0;
                lxw_format *fmt = v.typeId() == QMetaType::QDateTime ? dateTimeFormat
                                  : v.typeId() == QMetaType::QDate   ? dateFormat
                                                                     : timeFormat;
                err = XlsxApi().worksheet_write_datetime(ws, out, col, &x, fmt);
                break;
            }
            case QMetaType::UnknownType: {
                const QString text = DataSet->data(idx, Qt::DisplayRole).toString();
                if (!text.isEmpty())
                    writeText(out, col, text);
                break;
            }
            default:
                writeText(out, col, v.toString());
                break;
            }
            if (err != LXW_NO_ERROR)
                ok = false;
        }
        ++out;
    }
    // Writes the file and frees the workbook with its sheets and formats, so it has to run after a
    // failure too. wb, ws and the formats may not be used after it.
    const lxw_error closed = XlsxApi().workbook_close(wb);
    if (!ok || closed != LXW_NO_ERROR) {
        QFile::remove(tmpName);
        return false;
    }
    // QFile::rename does not overwrite, so an existing target has to go first. This waits until
    // the new workbook is complete on disk.
    if (QFile::exists(FileName) && !QFile::remove(FileName)) {
        QFile::remove(tmpName);
        return false;
    }
    if (!QFile::rename(tmpName, FileName)) {
        QFile::remove(tmpName);
        return false;
    }
    return true;
}

// Checks that there is something to write, asks for the file, runs the writer for the chosen
// format and goes to the finish page. Every early return leaves the wizard on the export page with
// its rows and ticks, so the operator can try again.
void TFormWizard::JvPageEksportFinishButtonClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out of the method. Override cursors form a
    // stack, so a missed restore would leave the wait cursor on in the whole program.
    struct TRestoreCursor
    {
        ~TRestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restoreCursor;

    bool anyTicked = false;
    for (int i = 0; i < ListExp->topLevelItemCount() && !anyTicked; ++i)
        anyTicked = ListExp->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!anyTicked || ChosenFields.isEmpty()) {
        ShowWarning(strtxtBrakDanych, ApplicationTitle());
        return;
    }

    const bool spreadsheet = IsSpreadsheetChosen();
    const QString filter = DialogFilter(spreadsheet ? strtxtExcelFileName : strtxtCSVFileName, spreadsheet);
    QString suffix = spreadsheet ? strtxtXLS : strtxtCSV;
    // The writer produces the xlsx format, so an empty or "xls" setting becomes "xlsx". Any other
    // configured suffix is kept.
    if (spreadsheet)
        suffix = suffix.isEmpty() || suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0
                     ? QStringLiteral("xlsx")
                     : suffix;
    else if (suffix.isEmpty())
        suffix = QStringLiteral("csv");
    QString fileName = AskSaveFileName(filter, suffix, GetSpecialFolder(CSIDL_PERSONAL));
    if (fileName.isEmpty())
        return;
    // Covers names that come back without an ending: "report" becomes "report.xlsx", while
    // "report.old" already has a suffix and stays.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + suffix;
    // Set before the writing starts, so after a failure it holds the name that was tried.
    LastFileName = fileName;

    SetNavigationEnabled(false);
    const bool written = spreadsheet ? WriteSpreadsheet(fileName) : WriteCsv(fileName, ChosenSeparator());
    ProgressBar->setValue(0);
    SetNavigationEnabled(true);
    // The writer's result is not enough: the file must also be found under the chosen name before
    // the export counts as done.
    if (!written || !QFile::exists(fileName)) {
        // Not reported as finished: the operator can choose another place.
        ShowWarning(strtxtNoWriteToFile, QString());
        return;
    }
    LblFinish->setText(strtxtWizExportDone);
    // The operator sees where the file went.
    LblFinishFile->setText(QDir::toNativeSeparators(fileName));
    BtnCancel->setText(strtxtCloseWizard.isEmpty() ? QStringLiteral("&Zamknij") : strtxtCloseWizard);
    ShowPage(PageFinish);
    JvWizFinishPage();
    // ShowPage places widgets by hand just for the export page. The labels here are sized from the
    // finish page, so they are placed once it is the current one.
    LayoutExportPage();
}

void ExecuteExportWizard(QWidget *Owner, QAbstractItemModel *DataSet)
{
    // One wizard at a time: a second call while one is open does nothing.
    if (FormWizard)
        return;
    FormWizard = new TFormWizard(Owner, DataSet);
    FormWizard->exec(); // frees itself when it closes
}

void ClearWizardTexts()
{
    // Goes over pointers so that the globals themselves are cleared and not copies of them.
    for (QString *s : {&strtxtWizStep1, &strtxtWizTxt1, &strtxtWizStep2, &strtxtWizTxt2, &strtxtWizStep3,
                       &strtxtWizExport, &strtxtWizExportDone})
        s->clear();
}
