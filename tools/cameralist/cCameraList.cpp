#include "tools/cameralist/cCameraList.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/vykPlatform.h"
#include "tools/common/uIniXml.h"

namespace {

const QString kCategories = QStringLiteral("CATEGORIES");

QString Join(std::initializer_list<QString> Parts)
{
    return QStringList(Parts).join(TIniXml::Delimiter);
}

} // namespace

TScrambleParams CameraListScrambleParams()
{
    TScrambleParams p;
    p.Key = 40939;
    p.Multiplier = 52845;
    p.Addend = 22719;
    return p;
}

QString ScrambleCameraText(const QString &Plain)
{
    return TEncryptStr::Encrypt(ToAnsi(Plain), CameraListScrambleParams());
}

QString UnscrambleCameraText(const QString &Scrambled)
{
    return FromAnsi(TEncryptStr::Decrypt(Scrambled, CameraListScrambleParams()));
}

TListLoad LoadCameraList(const QString &File, std::vector<TCameraCategory> &Categories,
                         const std::function<void(int, int)> &Progress, QString *Error)
{
    Categories.clear();
    if (!QFileInfo(File).isFile())
        return TListLoad::Missing;
    try {
        TIniXml xml(File);
        QStringList names;
        if (!xml.ReadChildren(kCategories, names))
            return TListLoad::Failed;
        for (int i = 0; i < names.size(); ++i) {
            if (Progress)
                Progress(i, int(names.size()));
            TCameraCategory c;
            c.Name = UnscrambleCameraText(xml.ReadString(Join({kCategories, names[i], QStringLiteral("CATEGORY_NAME")})));
            c.Info = UnscrambleCameraText(xml.ReadString(Join({kCategories, names[i], QStringLiteral("CATEGORY_INFO")})));
            QStringList commands;
            const QString commandsPath = Join({kCategories, names[i], QStringLiteral("COMMANDS")});
            if (!xml.ReadChildren(commandsPath, commands))
                return TListLoad::Failed;
            for (const QString &command : commands)
                c.Commands.push_back(
                    {UnscrambleCameraText(xml.ReadString(Join({commandsPath, command, QStringLiteral("CAMERA_CODE")}))),
                     UnscrambleCameraText(xml.ReadString(Join({commandsPath, command, QStringLiteral("INFO")})))});
            Categories.push_back(std::move(c));
        }
    } catch (const EIniXmlError &e) {
        if (Error)
            *Error = e.Message();
        return TListLoad::NotWellFormed;
    }
    return TListLoad::Ok;
}

bool ScrambleCameraList(const QString &Source, const QString &Target, QString *Error)
{
    auto fail = [&](const QString &Reason) {
        if (Error)
            *Error = Reason;
        return false;
    };
    try {
        TIniXml source(Source, TIniXml::ReadOnly);
        if (!source.Loaded())
            return fail(QStringLiteral("Cannot read %1").arg(Source));
        if (QFileInfo::exists(Target) && !QFile::remove(Target))
            return fail(QStringLiteral("Cannot replace %1").arg(Target));
        TIniXml target(Target);
        if (!target.Loaded())
            return fail(QStringLiteral("Cannot write %1").arg(Target));
        QStringList names;
        source.ReadChildren(kCategories, names);
        for (const QString &name : names) {
            for (const char *key : {"CATEGORY_NAME", "CATEGORY_INFO"}) {
                const QString path = Join({kCategories, name, QString::fromLatin1(key)});
                target.WriteString(path, ScrambleCameraText(source.ReadString(path)));
            }
            const QString commandsPath = Join({kCategories, name, QStringLiteral("COMMANDS")});
            QStringList commands;
            source.ReadChildren(commandsPath, commands);
            for (const QString &command : commands)
                for (const char *key : {"CAMERA_CODE", "INFO"}) {
                    const QString path = Join({commandsPath, command, QString::fromLatin1(key)});
                    target.WriteString(path, ScrambleCameraText(source.ReadString(path)));
                }
        }
        if (!target.Save())
            return fail(QStringLiteral("Cannot write %1").arg(Target));
    } catch (const EIniXmlError &e) {
        return fail(e.Message());
    }
    return true;
}

QString FillInAddress(const QString &Text, const QString &CurrentIp, const QString &PreviousIp)
{
    if (Text.trimmed().isEmpty())
        return Text;
    const QString placeholder = QString::fromLatin1(kIpPlaceholder);
    // The address typed so far is replaced where it stands; only a field without
    // it takes the new address at its first placeholder (a template may hold
    // more than one, and the later ones stay for the operator).
    const bool typed = !PreviousIp.isEmpty() && PreviousIp != placeholder && Text.contains(PreviousIp);
    const QString from = typed ? PreviousIp : Text.contains(placeholder) ? placeholder : PreviousIp;
    if (from.isEmpty())
        return Text;
    const qsizetype at = Text.indexOf(from);
    if (at < 0)
        return Text;
    QString out = Text;
    out.replace(at, from.size(), CurrentIp);
    return out;
}
