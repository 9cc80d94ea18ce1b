/*
 * Builds a modal window from two tab pages and a Close button, with its texts held in one table of
 * three languages. The constructor makes the widgets without visible text, loads the table into
 * the window's language object and then calls UpdateStrings. The language object's change signal
 * leads to the same method, so the first fill and a later switch take one path. UpdateStrings
 * finds the tabs by their page and the Close button by its object name, so both must exist before
 * it runs.
 */
#include "shell/frmAbout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/ModuleDispacher.h"
#include "core/siLang.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "shell/frmSplash.h"

namespace {

// Polish, English, German.
const char *const kAboutTexts =
    "FormAbout\tO programie\tAbout\tÜber das Programm\n"
    "TabImg\tO Programie\tAbout\tÜber\n"
    "TabLic\tLicencja\tLicence\tLizenz\n"
    "LblDescription.Caption\tVyk — program obsługi stacji wagowej\tVyk — weighing station software\t"
    "Vyk — Software für Wägestationen\n"
    "LblVersion.Caption\tWersja: %s\tVersion: %s\tVersion: %s\n"
    "LblMaker.Caption\tProducent: Orvel\tMade by Orvel\tHersteller: Orvel\n"
    "LblContact.Caption\tKontakt: serwis@orvel.example\tContact: serwis@orvel.example\tKontakt: serwis@orvel.example\n"
    "RichLicence.Text\t"
    "<h3>Umowa licencyjna</h3><p>Program Vyk jest udostępniany na warunkach licencji przekazanej wraz z "
    "instalacją stacji. Licencja uprawnia do używania programu na stanowiskach stacji, dla której została "
    "wydana.</p><p>Program jest dostarczany w stanie, w jakim jest; producent odpowiada za wady w zakresie "
    "określonym w umowie serwisowej.</p>\t"
    "<h3>Licence agreement</h3><p>Vyk is provided under the licence handed over with the station's "
    "installation. The licence entitles its holder to use the program on the workstations of the station it "
    "was issued for.</p><p>The program is provided as is; the maker answers for faults as far as the service "
    "agreement says.</p>\t"
    "<h3>Lizenzvertrag</h3><p>Vyk wird unter der mit der Installation der Station übergebenen Lizenz "
    "bereitgestellt. Die Lizenz berechtigt zur Nutzung des Programms an den Arbeitsplätzen der Station, für "
    "die sie ausgestellt wurde.</p><p>Das Programm wird so bereitgestellt, wie es ist; der Hersteller haftet "
    "im Rahmen des Servicevertrags.</p>\n"
    "BtnClose.Caption\tZamknij\tClose\tSchließen\n";

} // namespace

TFormAbout::TFormAbout(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormAbout"));
    auto *layout = new QVBoxLayout(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    TabImg = new QWidget(PageControl1);
    TabImg->setObjectName(QStringLiteral("TabImg"));
    auto *img = new QVBoxLayout(TabImg);
    ImgLogo = new QLabel(TabImg);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setPixmap(TFormStartInfo::SplashPicture());
    ImgLogo->setAlignment(Qt::AlignCenter);
    img->addWidget(ImgLogo);
    LblDescription = new QLabel(TabImg);
    LblDescription->setObjectName(QStringLiteral("LblDescription"));
    QFont bold = LblDescription->font();
    bold.setBold(true);
    LblDescription->setFont(bold);
    img->addWidget(LblDescription);
    LblVersion = new QLabel(TabImg);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    LblVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    img->addWidget(LblVersion);
    LblMaker = new QLabel(TabImg);
    LblMaker->setObjectName(QStringLiteral("LblMaker"));
    img->addWidget(LblMaker);
    img->addStretch();
    // The title stays empty until UpdateStrings finds the tab through its page widget, so the
    // order of the tabs can change without touching the texts.
    PageControl1->addTab(TabImg, QString());

    TabLic = new QWidget(PageControl1);
    TabLic->setObjectName(QStringLiteral("TabLic"));
    auto *lic = new QVBoxLayout(TabLic);
    LblContact = new QLabel(TabLic);
    LblContact->setObjectName(QStringLiteral("LblContact"));
    LblContact->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lic->addWidget(LblContact);
    RichLicence = new QTextBrowser(TabLic);
    RichLicence->setObjectName(QStringLiteral("RichLicence"));
    // A click on a link in the licence text neither moves the browser to another page nor starts
    // an outside program.
    RichLicence->setOpenLinks(false);
    lic->addWidget(RichLicence);
    PageControl1->addTab(TabLic, QString());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // UpdateStrings looks the button up by this name; under another name it would keep Qt's own
    // caption.
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("BtnClose"));
    // Close has the reject role in a button box, so the click arrives as rejected and exec returns
    // QDialog::Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    siLang_FormAbout = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    // Each line of the table is a key followed by its Polish, English and German text, parted by
    // tabs. The literals hold letters beyond Latin-1's reach, hence fromUtf8.
    siLang_FormAbout->Table.LoadTsv(QString::fromUtf8(kAboutTexts), QStringLiteral("frmAbout"));
    connect(siLang_FormAbout, &TsiLang::OnChangeLanguage, this, &TFormAbout::UpdateStrings);
    UpdateStrings(siLang_FormAbout->ActiveLanguage());

    PageControl1->setCurrentWidget(TabImg);
}

TFormAbout::~TFormAbout()
{
    // An exception leaving a destructor ends the program, so one thrown while the text is cleared
    // stops here. The widgets themselves go with their parents afterwards.
    try {
        RichLicence->clear();
    } catch (...) {
    }
}

void TFormAbout::UpdateStrings(int Language)
{
    auto text = [&](const char *key) { return siLang_FormAbout->Table.GetTextOrDefault(QString::fromLatin1(key), Language); };
    setWindowTitle(text("FormAbout"));
    PageControl1->setTabText(PageControl1->indexOf(TabImg), text("TabImg"));
    PageControl1->setTabText(PageControl1->indexOf(TabLic), text("TabLic"));
    LblDescription->setText(text("LblDescription.Caption"));
    // The version is put into the translated pattern, so "Version: %s" with 1.2.3 reads "Version:
    // 1.2.3" and each language can place the number where it likes.
    LblVersion->setText(FormatText(text("LblVersion.Caption"), {GetAppVersionText()}));
    LblMaker->setText(text("LblMaker.Caption"));
    LblContact->setText(text("LblContact.Caption"));
    RichLicence->setHtml(text("RichLicence.Text"));
    if (auto *b = findChild<QPushButton *>(QStringLiteral("BtnClose")))
        b->setText(text("BtnClose.Caption"));
}

int TFormAbout::ShowAbout(QWidget *Owner)
{
    // The window lives on the stack: exec blocks until it closes, and the object is gone by the
    // time the caller has the result.
    TFormAbout form(Owner);
    return form.exec();
}
