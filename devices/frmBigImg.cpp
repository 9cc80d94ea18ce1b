/*
 * Shows picture files in a dialog with one tab per file, and prints them through a shared print
 * manager. AddPictureTab fills m_files and the tabs of PageCtrl in step, so one index serves both,
 * and preview and printing look up their files by tab position. A missing file keeps its place as
 * a hidden tab with an empty entry. The sizes gathered while loading decide the window size when
 * it is shown. The print manager filters the files again and hands them to the first output that
 * is set, or else to its own print preview.
 */
#include "devices/frmBigImg.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "core/vykFileWrite.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "devices/CameraPhotos.h"

// The constructors leave this alone: whoever creates the viewer sets it, and the destructor clears
// it if it still points to that viewer.
TFormBigImg *FormBigImg = nullptr;

namespace {

constexpr int kTopStrip = 9;
constexpr int kBottomStrip = 38;

// Puts "_part1" before the extension: "a/x.jpg" gives "a/x_part1.jpg". The search ignores case but
// the extension is written back in lower case, so "x.JPG" gives "x_part1.jpg". A name without
// ".jpg" gives an empty string, which AddPictureTab takes as no part.
QString PartName(const QString &File)
{
    const int at = File.indexOf(QLatin1String(".jpg"), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : File.left(at) + QStringLiteral("_part1.jpg") + File.mid(at + 4);
}

} // namespace

TFormBigImg::TFormBigImg(QWidget *Owner) : QDialog(Owner, Qt::Tool)
{
    Build();
}

TFormBigImg::TFormBigImg(QWidget *Owner, const QString &Folder, int WeighingNumber, int WeighingId)
    : QDialog(Owner, Qt::Tool)
{
    Build();
    m_folder = Folder;
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')) && !m_folder.endsWith(QLatin1Char('\\')))
        m_folder += QLatin1Char('/');
    // Must be set before the tabs are added, because AddPictureTab looks for part pictures only
    // when m_number is above zero.
    m_number = WeighingNumber;
    m_id = WeighingId;
    // Each picture goes in at the current tab count, not at k - 1, since a part picture takes a
    // tab too. If picture 1 has a part, they fill tabs 0 and 1 and picture 2 gets tab 2. Any other
    // weighing number gives a viewer without tabs.
    if (WeighingNumber == 1 || WeighingNumber == 2)
        for (int k = 1; k <= 12; ++k)
            AddPictureTab(m_folder + CameraPictureName(WeighingNumber, k), PageCtrl->count(),
                          QStringLiteral("Zdjęcie nr %1").arg(k));
}

// Makes twelve tabs whatever the list holds: value() gives an empty name past its end, which
// becomes a hidden tab, and files after the twelfth are left out. m_number stays 0, so no part
// pictures are looked for.
TFormBigImg *TFormBigImg::CreateForFiles(QWidget *Owner, const QStringList &Files)
{
    auto *w = new TFormBigImg(Owner);
    for (int i = 0; i < 12; ++i)
        w->AddPictureTab(Files.value(i), w->PageCtrl->count(), QStringLiteral("Zdjęcie nr %1").arg(i + 1));
    return w;
}

TFormBigImg::~TFormBigImg()
{
    if (FormBigImg == this)
        FormBigImg = nullptr;
}

void TFormBigImg::Build()
{
    setObjectName(QStringLiteral("FormBigImg"));
    setWindowTitle(QStringLiteral("Obraz z kamer"));
    // The viewer deletes itself, also at the end of exec(), so it has to be created with new and
    // not touched after exec() returns.
    setAttribute(Qt::WA_DeleteOnClose);
    OpenFile = [](const QString &f) { OpenSavedFile(f); };
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(kTopStrip);
    l->addWidget(Panel1);
    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    l->addWidget(PageCtrl, 1);
    PnlBottom = new QWidget(this);
    PnlBottom->setFixedHeight(kBottomStrip);
    auto *b = new QHBoxLayout(PnlBottom);
    b->setContentsMargins(6, 4, 6, 4);
    AkcPreview = new QAction(QStringLiteral("Podgląd"), this);
    AkcPrint = new QAction(QStringLiteral("Drukuj"), this);
    AkcPrintOne = new QAction(QStringLiteral("Drukuj zdjęcie"), this);
    AkcPrintAll = new QAction(QStringLiteral("Drukuj wszystkie"), this);
    AkcClose = new QAction(QStringLiteral("Zamknij"), this);
    AkcClose->setShortcut(Qt::Key_Escape);
    // The close action is in no menu or toolbar; adding it to the dialog is what makes its Escape
    // shortcut work.
    addAction(AkcClose);
    pmPrint = new QMenu(this);
    pmPrint->addAction(AkcPrintOne);
    pmPrint->addAction(AkcPrintAll);
    connect(AkcPreview, &QAction::triggered, this, &TFormBigImg::AkcPreviewExecute);
    connect(AkcPrint, &QAction::triggered, this, [this] { pmPrint->popup(QCursor::pos()); });
    connect(AkcPrintOne, &QAction::triggered, this, [this] {
        const QStringList f = PrintOneFiles();
        if (!f.isEmpty())
            GetPicturePrintManager()->Print(f);
    });
    connect(AkcPrintAll, &QAction::triggered, this, [this] {
        const QStringList f = PrintAllFiles();
        if (!f.isEmpty())
            GetPicturePrintManager()->Print(f);
    });
    connect(AkcClose, &QAction::triggered, this, &QDialog::close);
    for (QAction *a : {AkcPreview, AkcPrint, AkcClose}) {
        auto *btn = new QPushButton(a->text(), PnlBottom);
        connect(btn, &QPushButton::clicked, a, &QAction::trigger);
        b->addWidget(btn);
        if (a == AkcPrint)
            b->addStretch(1);
    }
    l->addWidget(PnlBottom);
}

// Position must not exceed the tab count, and m_files must have as many entries as there are tabs
// on entry, or the two lose step. A file that exists but cannot be read as an image keeps a
// visible, blank tab and does not count towards the window size.
void TFormBigImg::AddPictureTab(const QString &File, int Position, const QString &Caption)
{
    auto *panel = new QLabel;
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet(QStringLiteral("background: transparent;"));
    PageCtrl->insertTab(Position, panel, Caption);
    m_files.insert(Position, File);
    if (File.isEmpty() || !QFile::exists(File)) {
        m_files[Position] = QString();
        PageCtrl->setTabVisible(Position, false);
        return;
    }
    const QImage img(File);
    if (!img.isNull()) {
        panel->setPixmap(QPixmap::fromImage(img));
        m_widest = qMax(m_widest, img.width());
        m_tallest = qMax(m_tallest, img.height());
    }
    // The part follows its picture directly. The call repeats for the part itself, so
    // "x_part1.jpg" leads to a look for "x_part1_part1.jpg", and the chain ends at the first name
    // that does not exist.
    if (m_number > 0) {
        const QString part = PartName(File);
        if (!part.isEmpty() && QFile::exists(part))
            AddPictureTab(part, Position + 1, Caption);
    }
}

int TFormBigImg::VisibleTabCount() const
{
    int n = 0;
    for (int i = 0; i < PageCtrl->count(); ++i)
        if (PageCtrl->isTabVisible(i))
            ++n;
    return n;
}

void TFormBigImg::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Resize first: the centring below uses rect(), which must already have the final size.
    resize(ClientSizeForPictures());
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Open on the first visible picture.
    for (int i = 0; i < PageCtrl->count(); ++i)
        if (PageCtrl->isTabVisible(i)) {
            PageCtrl->setCurrentIndex(i);
            break;
        }
}

QSize TFormBigImg::ClientSizeForPictures() const
{
    QSize limit(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QScreen *s = screen())
        limit = s->availableGeometry().size() - QSize(50, 50);
    // A largest picture of 640 x 480 asks for 690 wide and 38 + 480 + 9 + 50 = 577 high. The
    // widest and the tallest may come from different pictures. With no readable picture the result
    // is 50 x 97.
    const int h = kBottomStrip + m_tallest + kTopStrip + 50;
    const int w = m_widest + 50;
    return QSize(qMin(w, limit.width()), qMin(h, limit.height()));
}

QString TFormBigImg::PreviewCopyName(int WeighingId)
{
    // In the program's temporary folder, this user's own: the pictures are no other
    // local user's to read, nor is the name theirs to take first.
    return GetProgramTempFolder() + QString::number(WeighingId) + QStringLiteral(".jpg");
}

void TFormBigImg::AkcPreviewExecute()
{
    // With no tabs the current index is -1, for which value() gives an empty name, so nothing is
    // opened.
    const QString file = m_files.value(PageCtrl->currentIndex());
    if (file.isEmpty() || !QFile::exists(file))
        return;
    QString why;
    if (!ForceProgramTempFolder(&why)) {
        qWarning().noquote() << "picture preview not made:" << why;
        return;
    }
    const QString copy = PreviewCopyName(m_id);
    // QFile::copy does not overwrite, so the copy left by an earlier preview with the same id has
    // to go first.
    QFile::remove(copy);
    if (QFile::copy(file, copy) && OpenFile)
        OpenFile(copy);
}

QStringList TFormBigImg::PrintOneFiles() const
{
    const QString file = m_files.value(PageCtrl->currentIndex());
    return !file.isEmpty() && QFile::exists(file) ? QStringList{file} : QStringList();
}

// Takes the files in tab order, so a part prints right after its picture. Hidden tabs have empty
// entries and drop out, as do files deleted since the viewer was opened.
QStringList TFormBigImg::PrintAllFiles() const
{
    QStringList list;
    for (const QString &f : m_files)
        if (!f.isEmpty() && QFile::exists(f))
            list << f;
    return list;
}

// ---------------------------------------------------------------------------

namespace {
TManagerPicturePrint *g_picturePrint = nullptr;
}

// Creates the manager on first use. After FreePicturePrintManager the next call makes a new one,
// on which ShowPreview and PrintThroughTemplate must be set again.
TManagerPicturePrint *GetPicturePrintManager()
{
    if (!g_picturePrint)
        g_picturePrint = new TManagerPicturePrint;
    return g_picturePrint;
}

void FreePicturePrintManager()
{
    delete g_picturePrint;
    g_picturePrint = nullptr;
}

QString TManagerPicturePrint::TemplateFile()
{
    return JoinPath(ProgramFolder(), QStringLiteral("printer/receipt_pictures"));
}

// Both comparisons are strict: 640 x 480 fits 800 x 600 at its own size, but not 800 x 480, where
// the heights are equal. An empty picture gives false.
bool TManagerPicturePrint::PrintsAtOwnSize(const QSize &Picture, const QSize &Object)
{
    return Picture.width() > 0 && Picture.height() > 0 && Picture.width() < Object.width()
           && Picture.height() < Object.height();
}

QStringList TManagerPicturePrint::PrintableFiles(const QStringList &Files) const
{
    QStringList list;
    for (const QString &f : Files)
        if (!f.isEmpty() && QFile::exists(f))
            list << f;
    return list;
}

// ShowPreview takes precedence over PrintThroughTemplate, and the built-in preview runs only when
// neither is set. That last path returns true however the user closes the preview.
bool TManagerPicturePrint::Print(const QStringList &Files)
{
    const QStringList files = PrintableFiles(Files);
    if (files.isEmpty())
        return false;
    if (ShowPreview)
        return ShowPreview(files);
    if (PrintThroughTemplate)
        return PrintThroughTemplate(files);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    // The preview asks for painting again whenever its layout changes, so the handler draws the
    // whole document each time. Holding files by reference works because exec() below returns
    // before the list goes out of scope.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&files](QPrinter *p) {
        QPainter painter(p);
        const QRectF page = p->pageRect(QPrinter::DevicePixel);
        // One picture pixel counts as 1/96 inch: at 600 dots per inch that is 6.25 dots, so 640
        // pixels become 4000 dots.
        const double dotsPerPx = p->resolution() / 96.0;
        for (int i = 0; i < files.size(); ++i) {
            if (i > 0)
                p->newPage();
            const QImage img(files[i]);
            if (img.isNull())
                continue;
            const QSizeF own(img.width() * dotsPerPx, img.height() * dotsPerPx);
            QRectF target(page.topLeft(), own);
            if (!PrintsAtOwnSize(own.toSize(), page.size().toSize())) {
                // Keeps the proportions: 6000 x 2000 dots on a page of 4800 x 7000 become 4800 x
                // 1600.
                const QSizeF fit = own.scaled(page.size(), Qt::KeepAspectRatio);
                target = QRectF(page.topLeft(), fit);
            }
            painter.drawImage(target, img);
        }
    });
    preview.exec();
    return true;
}
