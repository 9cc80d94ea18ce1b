/*
 * Remembers a window's placement and named text values in one section of an ini file. An event
 * filter on the form drives it: the first show loads the file, places the window and passes each
 * stored value to its restore callback, and a later hide collects the values again and writes the
 * file. Every save loads the whole file first, changes one section and writes everything back, so
 * sections of other windows survive. An empty file name or a cleared Active flag turns both
 * directions off.
 */
#include "core/widgets/FormStorage.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>

#include "core/vykPlatform.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/vykUtils.h"

namespace {

// The few lines of a Windows ini file that the position files need: sections in
// file order, keys in order, names compared without regard to case.
struct TIniSection
{
    QString Name;
    std::vector<std::pair<QString, QString>> Keys;

    const QString *Find(const QString &key) const
    {
        for (const auto &kv : Keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
                return &kv.second;
        return nullptr;
    }
    // Overwrites an existing key in place, so a key that occurs twice in a loaded section keeps
    // its first position and its last value.
    void Set(const QString &key, const QString &value)
    {
        for (auto &kv : Keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
                kv.second = value;
                return;
            }
        Keys.emplace_back(key, value);
    }
};

class TIniText
{
public:
    // A missing file counts as loaded and empty, which lets the first save create it. A file that
    // exists but cannot be opened gives false, and SaveFormPlacement then stops instead of
    // replacing content it could not read. Comment lines, and lines before the first section, are
    // not kept and so are not written back.
    bool Load(const QString &fileName)
    {
        m_sections.clear();
        QFile f(fileName);
        if (!f.exists())
            return true;
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QString text = FromAnsi(f.readAll());
        TIniSection *current = nullptr;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (QString line : lines) {
            line = TrimText(line);
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                current = &Section(line.mid(1, line.size() - 2));
                continue;
            }
            if (!current)
                continue;
            // The first equals sign splits the line, so "a=b=c" gives key "a" with value "b=c". A
            // line without a name before the sign is skipped.
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0)
                continue;
            current->Set(TrimText(line.left(eq)), TrimText(line.mid(eq + 1)));
        }
        return true;
    }

    bool Save(const QString &fileName) const
    {
        QString text;
        for (const TIniSection &s : m_sections) {
            text += QLatin1Char('[') + s.Name + QStringLiteral("]\r\n");
            for (const auto &kv : s.Keys)
                text += kv.first + QLatin1Char('=') + kv.second + QStringLiteral("\r\n");
            text += QStringLiteral("\r\n");
        }
        // QSaveFile writes to a temporary file and replaces the real one at commit, so a failed
        // write leaves the old file as it was.
        QSaveFile f(fileName);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(ToAnsi(text));
        return f.commit();
    }

    const TIniSection *FindSection(const QString &name) const
    {
        for (const TIniSection &s : m_sections)
            if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }

    // Adds the section when it is absent. The returned reference points into the vector, so a
    // later call that adds a section can invalidate it; callers take a fresh one after each call.
    TIniSection &Section(const QString &name)
    {
        for (TIniSection &s : m_sections)
            if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
                return s;
        m_sections.push_back(TIniSection{name, {}});
        return m_sections.back();
    }

private:
    std::vector<TIniSection> m_sections;
};

// Needs exactly four integers. On failure some of out may already be filled, so it is to be used
// only after true.
bool ParseFourInts(const QString &text, int out[4])
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        out[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

int ScreenPixelsPerInch(const QWidget *w)
{
    const QScreen *screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

// With no screens listed there is nothing to check against, and the point is accepted.
bool PointOnSomeScreen(const QPoint &p)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *s : screens)
        if (s->virtualGeometry().contains(p))
            return true;
    return screens.isEmpty();
}

// The storage's section of its file (none when the file lacks it); false when
// nothing is to be read.
bool ReadSection(const TFormStorage &s, TIniText &ini, const TIniSection *&section)
{
    if (!s.Active || s.IniFileName.isEmpty() || !ini.Load(s.IniFileName))
        return false;
    section = ini.FindSection(s.SectionName());
    return true;
}

// One stored value from its section (the default when the file has no key).
void RestoreOne(const TIniSection *section, TStoredValue &v)
{
    const QString *text = section ? section->Find(v.Name) : nullptr;
    v.Value = text ? TFormStorage::DecodeStoredText(*text, v.KeyString) : v.DefaultValue;
    if (v.OnRestore) {
        try {
            v.OnRestore(v, v.Value);
        } catch (...) {
        }
    }
}

} // namespace

TFormStorage::TFormStorage(QWidget *Form) : QObject(Form), m_form(Form)
{
    if (Form)
        Form->installEventFilter(this);
}

TFormStorage::~TFormStorage() = default;

QString TFormStorage::PositionFolder()
{
    return JoinPath(GetSpecialFolder(CSIDL_COMMON_APPDATA), QStringLiteral("Orvel/Vyk/config/pos"));
}

// A name with a path separator is refused, which keeps the file directly in the position folder. A
// failure clears IniFileName, so later restores and saves return early.
bool TFormStorage::SetWindowFileName(const QString &FileName)
{
    // A window without its position file simply forgets where it stood.
    try {
        const QString folder = PositionFolder();
        if (FileName.isEmpty() || FileName.contains(QLatin1Char('/')) || FileName.contains(QLatin1Char('\\'))
            || !ForceFolder(folder)) {
            IniFileName.clear();
            return false;
        }
        IniFileName = JoinPath(folder, FileName);
        return true;
    } catch (...) {
        IniFileName.clear();
        return false;
    }
}

void TFormStorage::KeepGridColumns(QTableView *Grid)
{
    m_columnKeepers.push_back(std::make_unique<TGridSaveColumnHelper>(Grid, this));
}

// Helpers keep the returned pointer. It stays valid while more values are added, because the
// vector moves the owning pointers and not the values themselves.
TStoredValue *TFormStorage::AddStoredValue(const QString &Name, const QString &DefaultValue,
                                           TStoredValue::TSaveEvent OnSave, TStoredValue::TRestoreEvent OnRestore)
{
    auto v = std::make_unique<TStoredValue>();
    v->Name = Name;
    v->KeyString = Name;
    v->DefaultValue = DefaultValue;
    v->Value = DefaultValue;
    v->OnSave = std::move(OnSave);
    v->OnRestore = std::move(OnRestore);
    m_values.push_back(std::move(v));
    return m_values.back().get();
}

// A path that is empty or consists only of separators falls back to DefaultSection.
QString TFormStorage::SectionName() const
{
    QString s = AppStoragePath;
    while (s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s.isEmpty() ? DefaultSection : s;
}

// With key "FormWidth" the text "480" becomes "725742": 34 XOR 46 is 72, 38 XOR 6f is 57 and 30
// XOR 72 is 42. An empty key leaves the bytes unchanged, as plain hex.
QString TFormStorage::EncodeStoredText(const QString &Text, const QString &Key)
{
    const QByteArray text = ToAnsi(Text);
    const QByteArray key = ToAnsi(Key);
    QString out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        quint8 b = quint8(text[i]);
        if (!key.isEmpty())
            b ^= quint8(key[i % key.size()]);
        out += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// XOR with the same key byte undoes the encoding, so the key must be the one used for saving. One
// bad digit pair discards the whole text, not just that character.
QString TFormStorage::DecodeStoredText(const QString &Hex, const QString &Key)
{
    if (Hex.size() % 2 != 0)
        return QString();
    const QByteArray key = ToAnsi(Key);
    QByteArray bytes;
    bytes.reserve(Hex.size() / 2);
    for (int i = 0; i < Hex.size(); i += 2) {
        bool ok = false;
        const int v = Hex.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            return QString();
        quint8 b = quint8(v);
        const int n = i / 2;
        if (!key.isEmpty())
            b ^= quint8(key[n % key.size()]);
        bytes.append(char(b));
    }
    return FromAnsi(bytes);
}

void TFormStorage::RestoreFormPlacement()
{
    // Set before reading, so that a window whose file gives nothing is still saved when it hides,
    // and later shows do not restore again.
    m_restored = true;
    TIniText ini;
    const TIniSection *section = nullptr;
    if (!ReadSection(*this, ini, section))
        return;

    if (m_form && section && Placement != TPlacementKind::None) {
        int r[4];
        const QString *norm = section->Find(QStringLiteral("NormPos"));
        // An empty or inverted rectangle is ignored, and the window keeps its designed place and
        // size.
        if (norm && ParseFourInts(*norm, r) && r[2] > r[0] && r[3] > r[1]) {
            int width = r[2] - r[0];
            int height = r[3] - r[1];
            bool okPpi = false;
            const QString *ppiText = section->Find(QStringLiteral("PixelsPerInch"));
            const int savedPpi = ppiText ? ppiText->toInt(&okPpi) : 0;
            const int ppi = ScreenPixelsPerInch(m_form);
            if (okPpi && savedPpi > 0 && savedPpi != ppi) {
                // Multiplying before dividing keeps the fraction: 800 saved at 96 and shown at 144
                // gives 800 * 144 / 96 = 1200, whereas 144 / 96 alone would truncate to 1.
                width = width * ppi / savedPpi;
                height = height * ppi / savedPpi;
            }
            // If the saved corner lies on no present screen, such as after a monitor was removed,
            // the window is not moved, but its size can still be restored.
            if (PointOnSomeScreen(QPoint(r[0], r[1])))
                m_form->move(r[0], r[1]);
            if (Placement == TPlacementKind::SizeAndLocation)
                m_form->resize(width, height);
        }
    }

    for (const auto &v : m_values)
        RestoreOne(section, *v);
}

void TFormStorage::RestoreValues(const std::vector<TStoredValue *> &Values)
{
    TIniText ini;
    const TIniSection *section = nullptr;
    if (!ReadSection(*this, ini, section))
        return;
    for (TStoredValue *v : Values)
        if (v)
            RestoreOne(section, *v);
}

void TFormStorage::SaveFormPlacement()
{
    if (!Active || IniFileName.isEmpty())
        return;
    TIniText ini;
    if (!ini.Load(IniFileName))
        return;
    // This reference stays valid to the end because no other section is requested before the file
    // is saved.
    TIniSection &section = ini.Section(SectionName());
    if (m_form && Placement != TPlacementKind::None) {
        // A maximised, minimised or full-screen window stores its normal rectangle, so it does not
        // come back with the size of that state. If Qt has no valid normal rectangle, the current
        // geometry is used.
        const bool normal = !(m_form->isMaximized() || m_form->isMinimized() || m_form->isFullScreen());
        QRect g = normal ? m_form->geometry() : m_form->normalGeometry();
        if (!g.isValid())
            g = m_form->geometry();
        // For a normal window the remembered frame position comes first, since this usually runs
        // after the window was hidden. At 100,50 with a client size of 800x600, NormPos becomes
        // "100,50,900,650".
        const QPoint pos = !normal ? g.topLeft() : m_haveFramePos ? m_framePos : m_form->pos();
        section.Set(QStringLiteral("Flags"), QStringLiteral("0"));
        section.Set(QStringLiteral("PixelsPerInch"), QString::number(ScreenPixelsPerInch(m_form)));
        section.Set(QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
        section.Set(QStringLiteral("NormPos"), QStringLiteral("%1,%2,%3,%4")
                                                   .arg(pos.x())
                                                   .arg(pos.y())
                                                   .arg(pos.x() + g.width())
                                                   .arg(pos.y() + g.height()));
    }
    // A value whose callback was detached, or whose callback throws before changing the text, is
    // written with the text it last held, so its entry is not lost.
    for (const auto &v : m_values) {
        QString text = v->Value;
        if (v->OnSave) {
            try {
                v->OnSave(*v, text);
            } catch (...) {
            }
        }
        v->Value = text;
        section.Set(v->Name, EncodeStoredText(text, v->KeyString));
    }
    ini.Save(IniFileName);
}

// Filters run before the form's own handlers, so the restored placement is already set when the
// form handles its first show. A form embedded in another widget restores but does not save on
// hide.
bool TFormStorage::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_form) {
        if (Event->type() == QEvent::Show && !m_restored)
            RestoreFormPlacement();
        else if (Event->type() == QEvent::Hide && m_restored && m_form->isWindow())
            SaveFormPlacement();
        // Runs after the restore above, so the first show records the restored position. Moves of
        // a hidden window are ignored, as they would replace the frame position.
        if ((Event->type() == QEvent::Move || Event->type() == QEvent::Show) && m_form->isVisible()) {
            m_framePos = m_form->pos();
            m_haveFramePos = true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}
