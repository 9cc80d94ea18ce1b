// The card register's menu windows: the card list (browse mode, not blocking the
// main window) and the cards-and-products window (modal).
#include <QPointer>

#include "dictionaries/cards/frmCard.h"
#include "dictionaries/cards/frmCardsList.h"
#include "shell/CardReadDispatch.h"
#include "dictionaries/cards/frmCardsProducts.h"
#include "shell/MainActions.h"
#include "shell/frmMainVyk.h"

namespace {

TWeightOpt *OptionsOf(QWidget *Owner)
{
    auto *main = qobject_cast<TFormMainVyk *>(Owner);
    return main ? main->GetStationOptions() : nullptr;
}

} // namespace

void RegisterCardWindows()
{
    // A card read at reader 1 while the unattended window waits: its data set, or a new one.
    CardReadHooks().OpenCardEditor = [](QWidget *Owner, TWeightOpt *Options, const QString &Number) {
        OpenCardEditorForNumber(Owner, Options, Number);
    };
    WindowRegistry().Register(QStringLiteral("AkcCard"), [](QWidget *Owner) {
        if (FormCardList) {
            FormCardList->raise();
            FormCardList->activateWindow();
            return;
        }
        static TSimpleItem browse;
        browse = TSimpleItem();
        browse.Id = -1;
        auto *w = new TFormCardList(Owner, &browse, OptionsOf(Owner));
        w->setModal(false);
        w->show();
    });
    WindowRegistry().Register(QStringLiteral("AkcCardProduct"), [](QWidget *Owner) {
        if (FormCardsProducts)
            return;
        QPointer<TFormCardsProducts> w = new TFormCardsProducts(Owner, OptionsOf(Owner));
        w->exec();
    });
}
