// The column of links under the weighing window's reading. The first weighings
// open here modally (with the mass update when the station allows it); the data
// sets open as a picker whose choice fills the window; the weighing list, the
// report, the receipt print and the remote support are the main window's own
// actions, so they ask the same rights and open the same single windows.
#include <QAction>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

#include "core/vykTypes.h"
#include "devices/cards/modCards.h"
#include "dictionaries/cards/frmCardsList.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighing/window/WeighingDevices.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

// The main window's action a link runs; empty for the links the window opens itself.
QString mainActionOf(const QString &Link)
{
    if (Link == QLatin1String("weighlist"))
        return QStringLiteral("AkcWeighList");
    if (Link == QLatin1String("report"))
        return QStringLiteral("AkcReport");
    if (Link == QLatin1String("print"))
        return QStringLiteral("AkcFastPrint");
    return QString();
}

// A main-window action the station offers: there, shown and enabled.
bool mainActionOffered(const QString &Name)
{
    if (!FormMainVyk)
        return false;
    QAction *a = FormMainVyk->Action(Name);
    return a && a->isVisible() && a->isEnabled();
}

} // namespace

QWidget *TFormDoubleWeight::BuildSideLinks(QWidget *Parent)
{
    const TWeightOpt &o = *m_options;
    pnlLabels = new QWidget(Parent);
    pnlLabels->setObjectName(QStringLiteral("pnlLabels"));
    auto *v = new QVBoxLayout(pnlLabels);
    v->setContentsMargins(4, 0, 0, 0);
    v->setSpacing(2);
    auto link = [&](const char *Name, const char *Href, const QString &Caption) {
        auto *l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(Href), Caption), pnlLabels);
        l->setObjectName(QLatin1String(Name));
        QFont f = l->font();
        f.setPointSize(11);
        l->setFont(f);
        l->setWordWrap(true);
        connect(l, &QLabel::linkActivated, this, [this](const QString &Link) { OpenSideLink(Link); });
        v->addWidget(l);
        return l;
    };
    LblTranzyt = link("LblTranzyt", "transit", QStringLiteral("Lista pierwszych ważeń"));
    LblWgtList = link("LblWgtList", "weighlist", QStringLiteral("Lista ważeń"));
    LblDataSets = link("LblDataSets", "datasets", QStringLiteral("Zestawy danych"));
    lblStores = link("lblStores", "stores", QStringLiteral("Magazyn"));
    LblReport = link("LblReport", "report", QStringLiteral("Raport"));
    LblPrint = link("LblPrint", "print", QStringLiteral("Drukuj"));
    v->addStretch(1);
    // A link whose window this station does not offer is not shown.
    LblDataSets->setVisible(o.Assembly);
    lblStores->setVisible(o.Store && weighwin::StoreWindow());
    for (QLabel *l : {LblWgtList, LblReport, LblPrint}) {
        const QString href = l->text().section(QLatin1Char('"'), 1, 1);
        l->setVisible(mainActionOffered(mainActionOf(href)));
    }
    return pnlLabels;
}

void TFormDoubleWeight::OpenSideLink(const QString &Link)
{
    HidePlateDropDown();
    if (Link == QLatin1String("weighlist")) {
        // The list asks its right itself; opened over this window it is not held up
        // by it, and this window goes on weighing beside it.
        WindowRegistry().Open(QStringLiteral("AkcWeighList"), this);
        return;
    }
    if (const QString action = mainActionOf(Link); !action.isEmpty()) {
        // The main window asks the rights and opens its one window of the kind.
        if (FormMainVyk)
            FormMainVyk->ExecuteAction(action);
        return;
    }
    if (Link == QLatin1String("transit")) {
        if (FormTranzyt)
            return; // the one transit window is open already
        auto *w = new TFormTranzyt(nullptr, m_options->IsMassUpdating, m_options);
        FormTranzyt = w;
        w->exec(); // frees itself when it closes
        return;
    }
    if (Link == QLatin1String("stores")) {
        if (weighwin::StoreWindow())
            weighwin::StoreWindow()(this, m_options);
        return;
    }
    if (Link == QLatin1String("datasets")) {
        if (FormCardList)
            return;
        TSimpleItem chosen;
        chosen.Id = 0;
        auto *w = new TFormCardList(nullptr, &chosen, m_options);
        const bool taken = w->exec() == QDialog::Accepted; // frees itself when it closes
        if (!taken || chosen.Id <= 0)
            return;
        try {
            TModuleCard *cards = EnsureModuleCard();
            TCardRec card;
            if (cards->LoadCardById(chosen.Id, card) && card.Id > 0)
                ApplyDataSet(card, true);
        } catch (const std::exception &) {
            // the window stays as far as it got
        }
    }
}
