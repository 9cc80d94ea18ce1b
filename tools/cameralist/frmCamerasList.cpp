#include "tools/cameralist/frmCamerasList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/vykCompanions.h"
#include "tools/cameralist/cCameraList.h"

namespace {

enum TTextKey { txWait, txHeader, txCopy, txAddress, txError };

struct TLanguageTexts
{
    const char *Code;
    const char *Texts[5];
};

const TLanguageTexts kTexts[] = {
    {"en", {"Please wait", "Cameras", "Copy and close", "Camera IP address", "Error 002"}},
    {"pl", {"Proszę czekać", "Kamery", "Kopiuj i zamknij", "Podaj adres IP kamery", "Error 002"}},
    {"de", {"Bitte warten", "Kamera", "Kopieren und schließen", "Kamera IP Adresse", "Error 002"}},
    {"cz", {"čekejte prosím", "Kamera", "Kopírovat a zavřete", "IP adresa kamery", "Error 002"}},
};

QString TextOf(const QString &Language, TTextKey Key)
{
    for (const TLanguageTexts &t : kTexts)
        if (Language == QLatin1String(t.Code))
            return QString::fromUtf8(t.Texts[Key]);
    return QString::fromUtf8(kTexts[0].Texts[Key]);
}

constexpr int kNodeRole = Qt::UserRole + 1;

} // namespace

TFormCamerasList::TFormCamerasList(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FormCamerasList"));
    setMinimumSize(575, 400);
    resize(600, 460);

    auto *outer = new QVBoxLayout(this);
    auto *stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("PnlStack"));
    PnlBackground = new QLabel(stack);
    PnlBackground->setObjectName(QStringLiteral("PnlBackground"));
    PnlBackground->setAlignment(Qt::AlignCenter);
    QFont big = PnlBackground->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    PnlBackground->setFont(big);
    stack->addWidget(PnlBackground);

    PnlList = new QWidget(stack);
    auto *list = new QVBoxLayout(PnlList);
    list->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    for (int i = 0; i < 26; ++i) {
        auto *l = new QLabel(QString(QChar(char16_t('A' + i))), PnlList);
        l->setObjectName(QStringLiteral("Letter%1").arg(QChar(char16_t('A' + i))));
        l->setFixedWidth(20);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(13);
        l->setFont(f);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        bar->addWidget(l);
        Letters[size_t(i)] = l;
    }
    bar->addStretch(1);
    list->addLayout(bar);
    treeBasic = new QTreeWidget(PnlList);
    treeBasic->setObjectName(QStringLiteral("treeBasic"));
    treeBasic->setColumnCount(2);
    treeBasic->setColumnWidth(0, 350);
    treeBasic->setColumnWidth(1, 150);
    treeBasic->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeBasic->setAllColumnsShowFocus(true);
    treeBasic->setSortingEnabled(false);
    treeBasic->header()->setSectionsClickable(true);
    treeBasic->viewport()->installEventFilter(this);
    list->addWidget(treeBasic, 1);
    stack->addWidget(PnlList);
    stack->setCurrentWidget(PnlBackground);
    outer->addWidget(stack, 1);

    PnlBottom = new QWidget(this);
    PnlBottom->setObjectName(QStringLiteral("PnlBottom"));
    auto *bottom = new QGridLayout(PnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    lblAddressIP = new QLabel(PnlBottom);
    edtIPCam = new QLineEdit(QString::fromLatin1(kIpPlaceholder), PnlBottom);
    edtIPCam->setObjectName(QStringLiteral("edtIPCam"));
    lblAddressIP->setBuddy(edtIPCam);
    memIPAddress = new QLineEdit(PnlBottom);
    memIPAddress->setObjectName(QStringLiteral("memIPAddress"));
    memIPAddress->setReadOnly(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(13);
    tahoma.setBold(true);
    memIPAddress->setFont(tahoma);
    memIPAddress->setStyleSheet(QStringLiteral("QLineEdit { background: #ffff80; color: black; }"));
    memIPAddress->installEventFilter(this);
    actCopy = new QAction(this);
    actCopy->setObjectName(QStringLiteral("akcCopyToClipBoard"));
    actCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    actCopy->setShortcutContext(Qt::WindowShortcut);
    addAction(actCopy);
    btnCopy = new QPushButton(PnlBottom);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    // The address on the first line, the whole command below it.
    bottom->addWidget(lblAddressIP, 0, 0);
    bottom->addWidget(edtIPCam, 0, 1);
    bottom->addWidget(btnCopy, 0, 2);
    bottom->addWidget(memIPAddress, 1, 0, 1, 3);
    bottom->setColumnStretch(1, 1);
    outer->addWidget(PnlBottom);
    PnlBottom->hide();

    PopupMenu = new QMenu(this);
    PopupMenu->addAction(actCopy);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setFixedSize(300, 20);
    ProgressBar->raise();

    TimerShow = new QTimer(this);
    TimerShow->setInterval(50);
    TimerShow->setSingleShot(true);
    connect(TimerShow, &QTimer::timeout, this, &TFormCamerasList::FirstShowTimer);
    connect(actCopy, &QAction::triggered, this, &TFormCamerasList::akcCopyToClipBoard);
    connect(btnCopy, &QPushButton::clicked, this, &TFormCamerasList::akcCopyToClipBoard);
    connect(edtIPCam, &QLineEdit::textChanged, this, &TFormCamerasList::edtIPCamChange);
    connect(treeBasic->header(), &QHeaderView::sectionClicked, this, [this] { SortCategories(); });
    connect(treeBasic, &QTreeWidget::currentItemChanged, this, [this] { NodeChosen(); });
    connect(treeBasic, &QTreeWidget::itemClicked, this, [this] { NodeChosen(); });
    SetTexts();
}

TFormCamerasList::~TFormCamerasList() = default;

bool TFormCamerasList::FormCreate(const QStringList &Params)
{
    ListFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vidra.xml"));
    memIPAddress->clear();
    FirstShow = true;
    Language.clear();
    if (Params.isEmpty() || Params[0].compare(QLatin1String(kCameraListStartToken), Qt::CaseInsensitive) != 0)
        return false;
    const QString language = Params.value(1).toLower();
    for (const char *code : {"en", "pl", "de", "cz"})
        if (language == QLatin1String(code))
            Language = language;
    SetTexts();
    CentreProgress();
    return true;
}

void TFormCamerasList::SetTexts()
{
    setWindowTitle(QString::fromLatin1(VidraTitle));
    PnlBackground->setText(TextOf(Language, FirstShow ? txWait : txError));
    treeBasic->setHeaderLabels({TextOf(Language, txHeader), QString()});
    actCopy->setText(TextOf(Language, txCopy));
    btnCopy->setText(TextOf(Language, txCopy));
    lblAddressIP->setText(TextOf(Language, txAddress));
}

void TFormCamerasList::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FirstShow)
        TimerShow->start();
}

void TFormCamerasList::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    CentreProgress();
}

void TFormCamerasList::CentreProgress()
{
    ProgressBar->move((width() - ProgressBar->width()) / 2, (height() - ProgressBar->height()) / 2);
}

void TFormCamerasList::FirstShowTimer()
{
    TimerShow->stop();
    CurrentIp = QString::fromLatin1(kIpPlaceholder);
    if (!FirstShow)
        return;
    const bool ok = LoadList();
    ProgressBar->hide();
    auto *stack = qobject_cast<QStackedWidget *>(PnlList->parentWidget());
    if (ok)
        stack->setCurrentWidget(PnlList);
    PnlBottom->setVisible(ok);
    FirstShow = false;
    PnlBackground->setText(TextOf(Language, txError));
}

bool TFormCamerasList::LoadList()
{
    treeBasic->clear();
    m_nodes.clear();
    std::vector<TCameraCategory> categories;
    int k = 1;
    const TListLoad result = LoadCameraList(ListFile, categories, [&](int Index, int Count) {
        const int step = Count / 10;
        if (step > 0 && Index == step * k) {
            ProgressBar->setValue(10 * k);
            QCoreApplication::processEvents();
            ++k;
        }
    });
    if (result != TListLoad::Ok)
        return false;
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
    for (const TCameraCategory &c : categories) {
        m_nodes.push_back(std::make_unique<TTreeViewFile>(c.Name));
        auto *top = new QTreeWidgetItem(treeBasic, {c.Name, QString()});
        top->setIcon(0, folder);
        top->setData(0, kNodeRole, QVariant::fromValue<quintptr>(quintptr(m_nodes.back().get())));
        for (const TCameraCommand &command : c.Commands) {
            m_nodes.push_back(std::make_unique<TTreeViewFile>(command.Code, command.Info));
            auto *child = new QTreeWidgetItem(top, {command.Code, command.Info});
            child->setIcon(0, file);
            child->setData(0, kNodeRole, QVariant::fromValue<quintptr>(quintptr(m_nodes.back().get())));
        }
    }
    SortOrder = Qt::AscendingOrder;
    SortCategories();
    return true;
}

const TTreeViewFile *TFormCamerasList::NodeOf(const QTreeWidgetItem *Item) const
{
    return Item ? reinterpret_cast<const TTreeViewFile *>(Item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

void TFormCamerasList::SortCategories()
{
    QList<QTreeWidgetItem *> top;
    while (treeBasic->topLevelItemCount() > 0)
        top << treeBasic->takeTopLevelItem(0);
    const Qt::SortOrder order = SortOrder;
    std::stable_sort(top.begin(), top.end(), [order](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const int c = QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    treeBasic->addTopLevelItems(top);
    treeBasic->header()->setSortIndicator(0, order);
    SortOrder = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

void TFormCamerasList::LetterClicked(int Letter)
{
    const QChar wanted(char16_t('A' + Letter));
    for (int i = 0; i < treeBasic->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = treeBasic->topLevelItem(i);
        const QString name = item->text(0);
        if (name.isEmpty())
            continue;
        QChar first = name[0];
        if (first >= QLatin1Char('a') && first <= QLatin1Char('z'))
            first = first.toUpper();
        if (first != wanted)
            continue;
        treeBasic->scrollToItem(item);
        treeBasic->setCurrentItem(item);
        item->setSelected(true);
        treeBasic->setFocus();
        return;
    }
}

void TFormCamerasList::SetLetterHover(QLabel *Letter, bool Hover)
{
    QFont f = Letter->font();
    f.setBold(Hover);
    f.setUnderline(Hover);
    Letter->setFont(f);
    Letter->setStyleSheet(Hover ? QStringLiteral("color: blue;") : QString());
}

bool TFormCamerasList::eventFilter(QObject *Watched, QEvent *Event)
{
    for (int i = 0; i < 26; ++i) {
        if (Watched != Letters[size_t(i)])
            continue;
        if (Event->type() == QEvent::Enter)
            SetLetterHover(Letters[size_t(i)], true);
        else if (Event->type() == QEvent::Leave)
            SetLetterHover(Letters[size_t(i)], false);
        else if (Event->type() == QEvent::MouseButtonRelease)
            LetterClicked(i);
        return false;
    }
    if (Watched == treeBasic->viewport() && Event->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(Event);
        if (m->button() == Qt::RightButton) {
            if (QTreeWidgetItem *item = treeBasic->itemAt(m->position().toPoint()))
                treeBasic->setCurrentItem(item);
            TreeRightClick(m->globalPosition().toPoint());
            return true;
        }
    }
    if (Watched == memIPAddress && Event->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(Event);
        if (m->button() == Qt::RightButton) {
            TreeRightClick(m->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFormCamerasList::ShowChosen(const QTreeWidgetItem *Item)
{
    const TTreeViewFile *node = NodeOf(Item);
    if (!node)
        return;
    if (node->IsCategory) {
        memIPAddress->clear();
        return;
    }
    memIPAddress->setText(node->Caption);
    FillAddress();
}

void TFormCamerasList::NodeChosen()
{
    ShowChosen(treeBasic->currentItem());
}

void TFormCamerasList::TreeRightClick(const QPoint &Position)
{
    const QTreeWidgetItem *item = treeBasic->currentItem();
    const TTreeViewFile *node = NodeOf(item);
    if (!node)
        return;
    ShowChosen(item);
    if (node->IsCategory)
        return;
    PopupMenu->exec(Position);
    ShowChosen(item);
}

void TFormCamerasList::FillAddress()
{
    memIPAddress->setText(FillInAddress(memIPAddress->text(), CurrentIp, PreviousIp));
}

void TFormCamerasList::edtIPCamChange()
{
    PreviousIp = CurrentIp;
    const QString typed = edtIPCam->text();
    CurrentIp = typed.trimmed().isEmpty() ? QString::fromLatin1(kIpPlaceholder) : typed;
    FillAddress();
}

void TFormCamerasList::akcCopyToClipBoard()
{
    QGuiApplication::clipboard()->setText(memIPAddress->text());
    memIPAddress->deselect();
    close();
}
