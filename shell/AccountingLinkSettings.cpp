#include "shell/AccountingLinkSettings.h"

#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "shell/AxaptaConfig.h"
#include "shell/OptimaAPIConfig.h"
#include "shell/SubiektConfig.h"

void LoadAccountingLinkSettings(TConfig &Config, TAxaptaConfig &Axapta, TSubiektConfig &Subiekt,
                                TOptimaAPIConfig &Optima)
{
    const QString a = QStringLiteral("Axapta");
    auto text = [&Config](const QString &s, const char *k) { return Config.ReadString(s, QLatin1String(k), QString()); };
    auto scrambled = [&](const QString &s, const char *k) { return TEncryptStr::DecryptText(text(s, k)); };
    auto database = [&](TAxaptaKetril &d, const char *suffix) {
        const QString x = QLatin1String(suffix);
        d.Server = Config.ReadString(a, QStringLiteral("Server") + x, QString()).trimmed();
        d.Database = Config.ReadString(a, QStringLiteral("Database") + x, QString()).trimmed();
        d.UserName = TEncryptStr::DecryptText(Config.ReadString(a, QStringLiteral("User") + x, QString()));
        d.Password = TEncryptStr::DecryptText(Config.ReadString(a, QStringLiteral("Pass") + x, QString()));
        d.WindowsAuthentication = Config.ReadBool(a, QStringLiteral("WindowsAuth") + x, false);
    };
    database(*Axapta.Main, "");
    database(*Axapta.Archive, "Arch");
    Axapta.Text = text(a, "Branch");

    const QString s = QStringLiteral("Subiekt");
    Subiekt.Text1 = scrambled(s, "User");
    Subiekt.Text2 = scrambled(s, "Pass");
    Subiekt.Active = Config.ReadBool(s, QStringLiteral("CreateDocuments"), false);
    Subiekt.PrintMode = Config.ReadInteger(s, QStringLiteral("PrintMode"), 0);

    const QString o = QStringLiteral("OptimaAPI");
    Optima.Active = Config.ReadBool(o, QStringLiteral("Enabled"), false);
    Optima.Text1 = text(o, "Company");
    Optima.Text2 = text(o, "Folder");
    Optima.Text3 = text(o, "Account");
}
