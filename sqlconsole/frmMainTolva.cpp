#include "sqlconsole/frmMainTolva.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "sqlconsole/frmExecSQL.h"
#include "sqlconsole/frmResources.h"

TFormMainTolva::TFormMainTolva(std::intptr_t CliHandle, std::intptr_t DbHandle, int Language, int CallTimeoutMs,
                               QWidget *Parent)
    : QMainWindow(Parent), m_ibxMode(CliHandle == 0), m_handle(CliHandle ? CliHandle : DbHandle),
      m_language(TFormResources::ValidLanguage(Language)), m_callTimeoutMs(CallTimeoutMs)
{
    setObjectName(QStringLiteral("FormMainTolva"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_handle)
        m_probe = std::make_unique<TExecTolva>(m_handle, TExecTolva::ClientHandleRules, m_callTimeoutMs);
    auto action = [this](const char *name, QStyle::StandardPixmap icon) {
        auto *a = new QAction(style()->standardIcon(icon), QString(), this);
        a->setObjectName(QString::fromLatin1(name));
        addAction(a);
        return a;
    };
    actClose = action("actClose", QStyle::SP_DialogCloseButton);
    actTabNewAdd = action("actTabNewAdd", QStyle::SP_FileIcon);
    actFieldList = action("actFieldList", QStyle::SP_FileDialogDetailedView);
    actExecSql = action("actExecSql", QStyle::SP_MediaPlay);
    actExecScript = action("actExecScript", QStyle::SP_MediaSeekForward);
    actLoadFromFile = action("actLoadFromFile", QStyle::SP_DialogOpenButton);
    actSaveToFile = action("actSaveToFile", QStyle::SP_DialogSaveButton);
    // Commit and roll back have no toolbar button; their keys reach them.
    actCommitSql = action("actCommitSql", QStyle::SP_DialogApplyButton);
    actRollbackSql = action("actRollbackSql", QStyle::SP_DialogCancelButton);
    actExecSql->setShortcut(QKeySequence(Qt::Key_F9));
    actExecScript->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    actCommitSql->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    actRollbackSql->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    for (QAction *a : {actExecSql, actExecScript, actCommitSql, actRollbackSql})
        a->setShortcutContext(Qt::WindowShortcut);

    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actTabNewAdd, &QAction::triggered, this, [this] { ActivateTab(AddTab()); });
    connect(actExecSql, &QAction::triggered, this, [this] { OnActive(&TFormExecSQL::actDoExecuteSql); });
    connect(actExecScript, &QAction::triggered, this, [this] { OnActive(&TFormExecSQL::actDoExecuteScript); });
    connect(actCommitSql, &QAction::triggered, this, [this] { OnActive(&TFormExecSQL::actCommitTrans); });
    connect(actRollbackSql, &QAction::triggered, this, [this] { OnActive(&TFormExecSQL::actRollbackTrans); });
    connect(actLoadFromFile, &QAction::triggered, this, [this] { OnActive(&TFormExecSQL::actLoadFromFile); });
    connect(actSaveToFile, &QAction::triggered, this, [this] { OnActive(&TFormExecSQL::actSaveToFile); });
    connect(actFieldList, &QAction::triggered, this, [this] { OnActive(&TFormExecSQL::actDoExecuteSqlTableList); });

    // The ribbon: one tab of three groups.
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    m_ribbon = new QTabWidget(central);
    m_ribbon->setObjectName(QStringLiteral("rbMain"));
    m_ribbon->setDocumentMode(true);
    auto *page = new QWidget;
    auto *groups = new QHBoxLayout(page);
    groups->setContentsMargins(2, 2, 2, 2);
    auto group = [&](const char *name, std::initializer_list<QAction *> actions) {
        auto *box = new QGroupBox(page);
        box->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(4, 2, 4, 2);
        for (QAction *a : actions) {
            auto *b = new QToolButton(box);
            b->setObjectName(QStringLiteral("btn") + a->objectName().mid(3));
            b->setDefaultAction(a);
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize(QSize(24, 24));
            b->setAutoRaise(true);
            row->addWidget(b);
        }
        groups->addWidget(box);
        m_groups.append(box);
        return box;
    };
    group("grpActions", {actClose, actTabNewAdd});
    group("grpActiveTab", {actFieldList, actExecSql, actExecScript, actLoadFromFile, actSaveToFile});
    QGroupBox *language = group("grpLanguage", {});
    cmbLang = new QComboBox(language);
    cmbLang->setObjectName(QStringLiteral("cmbLang"));
    cmbLang->addItem(QStringLiteral("Polski"), 1);
    cmbLang->addItem(QStringLiteral("English"), 2);
    cmbLang->addItem(QStringLiteral("Deutsch"), 3);
    cmbLang->setCurrentIndex(m_language - 1);
    language->layout()->addWidget(cmbLang);
    groups->addStretch(1);
    m_ribbon->addTab(page, QString());
    m_ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(m_ribbon);

    pcMain = new QTabWidget(central);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setTabsClosable(true);
    connect(pcMain, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (auto *f = TabForm(index))
            f->actClose->trigger();
    });
    layout->addWidget(pcMain, 1);
    setCentralWidget(central);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("rbStatusBar"));
    auto *panel = new QWidget(bar);
    panel->setFixedWidth(300);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(2, 0, 2, 0);
    m_statusIcon = new QLabel(panel);
    m_statusText = new QLabel(panel);
    m_statusText->setObjectName(QStringLiteral("lblStatus"));
    panelLayout->addWidget(m_statusIcon);
    panelLayout->addWidget(m_statusText, 1);
    bar->addWidget(panel);
    setStatusBar(bar);
    connect(cmbLang, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int language = cmbLang->itemData(index).toInt();
        if (language >= 1 && language <= 3 && language != m_language)
            SetLanguage(language);
    });

    ApplyTexts();
    UpdateStatus();
    // Statements need the attachment; closing, loading and saving do not.
    for (QAction *a : {actTabNewAdd, actExecSql, actExecScript, actCommitSql, actRollbackSql, actFieldList})
        a->setEnabled(m_connected);
    if (actTabNewAdd->isEnabled())
        actTabNewAdd->trigger();
    resize(1000, 700);
}

TFormMainTolva::~TFormMainTolva()
{
    // The tabs (and their executors) go before the window's own objects.
    for (const QPointer<TFormExecSQL> &f : TabForms)
        delete f.data();
}

QString TFormMainTolva::Text(const char *Key) const { return TFormResources::Text(Key, m_language); }

void TFormMainTolva::ApplyTexts()
{
    setWindowTitle(Text("FormMainTolva"));
    m_ribbon->setTabText(0, Text("tabRibbonHome"));
    for (QWidget *g : m_groups)
        static_cast<QGroupBox *>(g)->setTitle(Text(g->objectName().toLatin1().constData()));
    for (QAction *a : {actClose, actTabNewAdd, actFieldList, actExecSql, actExecScript, actLoadFromFile, actSaveToFile,
                       actCommitSql, actRollbackSql})
        a->setText(Text(a->objectName().toLatin1().constData()));
    for (int i = 0; i < pcMain->count(); ++i)
        pcMain->setTabToolTip(i, pcMain->tabText(i));
}

void TFormMainTolva::SetLanguage(int Language)
{
    m_language = TFormResources::ValidLanguage(Language);
    if (cmbLang->currentIndex() != m_language - 1)
        cmbLang->setCurrentIndex(m_language - 1);
    ApplyTexts();
    for (const QPointer<TFormExecSQL> &f : TabForms)
        if (f)
            f->SetLanguage(m_language);
    UpdateStatus();
}

bool TFormMainTolva::IsConnected() const
{
    return m_probe && m_probe->IsConnected();
}

void TFormMainTolva::UpdateStatus()
{
    m_connected = IsConnected();
    const QStyle::StandardPixmap icon = m_connected ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton;
    m_statusIcon->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
    m_statusText->setText(Text(m_connected ? "strtxtFormMainTolva_001" : "strtxtFormMainTolva_002"));
}

int TFormMainTolva::AddTab()
{
    ++m_tabNumber;
    const QString caption = Text("strtxtFormMainTolva_003").replace(QStringLiteral("%d"), QString::number(m_tabNumber));
    auto *form = new TFormExecSQL(pcMain, m_handle,
                                  m_ibxMode ? TExecTolva::DatabaseHandleRules : TExecTolva::ClientHandleRules,
                                  m_callTimeoutMs, m_language);
    const int index = pcMain->addTab(form, style()->standardIcon(QStyle::SP_FileIcon), caption);
    pcMain->setTabToolTip(index, caption);
    connect(form, &TFormExecSQL::CloseRequested, this, [this, form] { CloseTab(form); });
    connect(form, &TFormExecSQL::RunFinished, this, &TFormMainTolva::UpdateStatus);
    TabForms.append(form);
    return int(TabForms.size()) - 1;
}

void TFormMainTolva::CloseTab(TFormExecSQL *Form)
{
    const int index = pcMain->indexOf(Form);
    if (index >= 0)
        pcMain->removeTab(index);
    TabForms.removeAll(Form);
    delete Form;
}

bool TFormMainTolva::ActivateTab(int Index)
{
    if (Index < 0 || Index >= pcMain->count())
        return false;
    pcMain->setCurrentIndex(Index);
    return true;
}

int TFormMainTolva::TabCount() const { return pcMain->count(); }

TFormExecSQL *TFormMainTolva::TabForm(int Index) const
{
    return Index >= 0 && Index < TabForms.size() ? TabForms.at(Index).data() : nullptr;
}

TFormExecSQL *TFormMainTolva::ActiveTabForm() const
{
    const int index = pcMain->currentIndex();
    if (index < 0 || index >= TabForms.size())
        return nullptr;
    return qobject_cast<TFormExecSQL *>(pcMain->widget(index));
}

void TFormMainTolva::OnActive(QAction *(TFormExecSQL::*Action))
{
    if (TFormExecSQL *f = ActiveTabForm())
        (f->*Action)->trigger();
}
