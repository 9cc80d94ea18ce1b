#include "options/frames/DeviceFrames.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "devices/lcd/LcdTerminal.h"
#include "options/frames/FrameLcdTerminal.h"
#include "shell/vykWeightClasses.h"

namespace {

// The named tab of a page's tab box: the page's own when it has one, else one
// added to the page (which then stops saying it is not built yet).
QWidget *PageTab(QWidget *Form, const QString &Page, const QString &Tabs, const QString &Tab, const QString &Caption)
{
    if (auto *own = Form->findChild<QWidget *>(Tab))
        return own;
    auto *page = Form->findChild<QWidget *>(Page);
    if (!page)
        return nullptr;
    auto *box = page->findChild<QTabWidget *>(Tabs);
    if (!box) {
        for (auto *l : page->findChildren<QLabel *>(QStringLiteral("NotYet")))
            l->hide();
        auto *layout = page->layout() ? page->layout() : new QVBoxLayout(page);
        box = new QTabWidget(page);
        box->setObjectName(Tabs);
        if (auto *v = qobject_cast<QVBoxLayout *>(layout))
            v->insertWidget(0, box, 1);
        else
            layout->addWidget(box);
    }
    auto *w = new QWidget(box);
    w->setObjectName(Tab);
    box->addTab(w, Caption);
    return w;
}

void AttachTerminals(QWidget *Form, TWeightOpt *Options)
{
    QWidget *host = PageTab(Form, QStringLiteral("PageControlModule"), QStringLiteral("PgCtrlModules"),
                            QStringLiteral("TabSheetDadeLCD"), QStringLiteral("Moduł sterujący MS2 LCD"));
    if (!host)
        return;
    auto *layout = host->layout() ? host->layout() : new QVBoxLayout(host);
    auto *tabs = new QTabWidget(host);
    tabs->setObjectName(QStringLiteral("PgCtrlLCD"));
    layout->addWidget(tabs);
    for (int n = 1; n <= 3; ++n) {
        auto *tab = new QWidget(tabs);
        tab->setObjectName(QStringLiteral("tsLCD_Terminal%1").arg(n));
        auto *frame = new TFrameOptionTerminal(tab);
        frame->setObjectName(QStringLiteral("FrameOptionTerminal%1").arg(n));
        (new QVBoxLayout(tab))->addWidget(frame);
        tabs->addTab(tab, QStringLiteral("TERMINAL NR %1").arg(n));
        frame->SetTerminal(Options ? Options->Terminals[size_t(n - 1)].get() : nullptr);
        frame->LoadFromTerminal();
    }
}

} // namespace

void AttachDeviceFrames(QWidget *Form, TWeightOpt *Options) { AttachTerminals(Form, Options); }

void SaveDeviceFrames(QWidget *Form, TConfig &Config)
{
    for (auto *f : Form->findChildren<TFrameOptionTerminal *>())
        f->SaveSettings(Config);
}
