// The card register's windows over the sample station.
#include <QTabBar>

#include "core/vykTypes.h"
#include "dictionaries/cards/frmCard.h"
#include "dictionaries/cards/frmCardsList.h"
#include "dictionaries/cards/frmCardsProducts.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "tools/screens/Screens.h"

namespace {

// The card list, the card editor on two of its tabs and the card products window are made over the
// station's own options. The makers cast their result to QWidget so that their return type fits
// the screen list.
TWeightOpt *Options(QWidget *main)
{
    return static_cast<TFormMainVyk *>(main)->GetStationOptions();
}

// At file level because the list window receives its address and outlives the maker's call.
TSimpleItem g_browse;

const TScreenAdd add{
    {"FormCardList",
     [](QWidget *main) {
         // Reset first, so nothing an earlier window left here carries over.
         g_browse = TSimpleItem();
         g_browse.Id = -1;
         return static_cast<QWidget *>(new TFormCardList(main, &g_browse, Options(main)));
     }},
    {"FormCard", [](QWidget *main) { return static_cast<QWidget *>(TFormCard::CreateNew(main, false, 0, nullptr, Options(main))); }},
    {"FormCard_Fields",
     [](QWidget *main) {
         TFormCard *w = TFormCard::CreateForNewCard(main, false, Options(main), QStringLiteral("00123456"));
         w->TabStrip->setCurrentIndex(1);
         return static_cast<QWidget *>(w);
     }},
    {"FormCardsProducts", [](QWidget *main) { return static_cast<QWidget *>(new TFormCardsProducts(main, Options(main))); }},
};

} // namespace
