// The product editor and the product note windows.
#include "Screens.h"

#include "dictionaries/windows/frmProductNotes.h"
#include "dictionaries/windows/frmTabOneAddOrEdit.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"

namespace {

// Registers the product editor, empty and filled, and the note windows under screen names. Both
// editors take the station options and the product table from the main window, which must be a
// TFormMainVyk because the cast is unchecked.
TWeightOpt *opt(QWidget *main) { return static_cast<TFormMainVyk *>(main)->GetStationOptions(); }
// Products are the first dictionary table, index 0; get() lends the pointer and the options keep
// ownership.
TCnfTable *products(QWidget *main) { return opt(main)->DictionaryTables[0].get(); }

} // namespace

static const TScreenAdd add{
    {"FormTabOneAddOrEdit", [](QWidget *main) {
         return TFormTabOneAddOrEdit::CreateForAdd(main, opt(main), products(main), false);
     }},
    {"FormTabOneAddOrEdit_Edit", [](QWidget *main) {
         // A local sample that exists only during this call, unlike the static samples of other
         // screens.
         TItemPrice p;
         p.Code = QStringLiteral("PSZ");
         p.Name = QStringLiteral("Pszenica konsumpcyjna");
         p.Description = QStringLiteral("klasa I");
         p.Marking = QStringLiteral("PSZ-1");
         p.Density = TDecimal::FromString(QStringLiteral("0.78"));
         p.VatRate = 8;
         return TFormTabOneAddOrEdit::CreateForEdit(main, opt(main), products(main), 1, p, false);
     }},
    {"FormProductNotes", [](QWidget *main) { return new TFormProductNotes(main, 1); }},
    {"FormProductNotesList", [](QWidget *main) { return new TFormProductNotesList(main); }},
};
