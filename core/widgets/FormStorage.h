#pragma once
// Per-workstation memory of a window: where it stood, how large it was, and any
// named values its helpers add (grid column order and widths, picker sizes).
// Every window kind has its own position file, "<file>.ini" in the folder
// "Orvel/Vyk/config/pos" under the common application data folder, in Windows
// ini syntax (ANSI, CR LF). One section per window (its storage path without the
// trailing backslash); other sections of the file are kept as they are.
//
// Placement keys: "Flags", "PixelsPerInch", "MinMaxPos" and "NormPos"
// ("%d,%d,%d,%d": left, top, right, bottom of the normal window rectangle; left
// and top are the window's outer position, right and bottom add the client size).
// Stored values are written under their own name, their text encoded with their
// key string (see EncodeStoredText) so the files stay readable by the windows of
// earlier installations.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QTableView;
class TGridSaveColumnHelper;

// What a window stores of its own placement.
enum class TPlacementKind { None, Location, SizeAndLocation };

class TStoredValue
{
public:
    // Asked for the text to save; receives the current text, may change it.
    using TSaveEvent = std::function<void(TStoredValue &Value, QString &Text)>;
    // Given the restored text (the default when the file has no key).
    using TRestoreEvent = std::function<void(TStoredValue &Value, const QString &Text)>;

    QString Name;
    QString KeyString;
    QString DefaultValue;
    QString Value;
    TSaveEvent OnSave;
    TRestoreEvent OnRestore;
};

class TFormStorage : public QObject
{
    Q_OBJECT
public:
    // The storage watches the form: it restores everything at the form's first
    // show and saves when the form is hidden or closed after that.
    explicit TFormStorage(QWidget *Form);
    ~TFormStorage() override;

    // The folder of the position files (without a trailing separator).
    static QString PositionFolder();
    // Points the storage at the position file of that name in PositionFolder().
    // Failures (no folder can be made) are swallowed: the storage then keeps no
    // positions and returns false.
    bool SetWindowFileName(const QString &FileName);

    QString IniFileName;            // the full path; empty = nothing is read or written
    QString AppStoragePath;         // such as "FormTabCstGrid\\"
    QString DefaultSection = QStringLiteral("General");
    TPlacementKind Placement = TPlacementKind::None;
    bool Active = true;

    // Adds a value; its key string is its name. Values restore in the order added.
    TStoredValue *AddStoredValue(const QString &Name, const QString &DefaultValue, TStoredValue::TSaveEvent OnSave,
                                 TStoredValue::TRestoreEvent OnRestore);
    // Keeps the column order and widths of Grid as it shows them now (a
    // TGridSaveColumnHelper that the storage owns).
    void KeepGridColumns(QTableView *Grid);
    int StoredValueCount() const { return int(m_values.size()); }
    TStoredValue *StoredValue(int Index) const { return m_values.at(size_t(Index)).get(); }

    // The section name: the storage path without its trailing backslash.
    QString SectionName() const;
    void RestoreFormPlacement();
    void SaveFormPlacement();
    // True once the stored values were restored (at the form's first show).
    bool IsRestored() const { return m_restored; }
    // Restores these values from the file now (values added after the form's
    // first show, as for a grid whose columns came later).
    void RestoreValues(const std::vector<TStoredValue *> &Values);

    // Text encoded with a key: for every character of Text its code-page-1250 byte
    // XOR the key's byte at the same position (the key repeated), as two lower-case
    // hex digits. DecodeStoredText reverses it; an odd or non-hex text gives empty.
    static QString EncodeStoredText(const QString &Text, const QString &Key);
    static QString DecodeStoredText(const QString &Hex, const QString &Key);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QPointer<QWidget> m_form;
    std::vector<std::unique_ptr<TStoredValue>> m_values;
    // After the values: they go first and detach themselves from them.
    std::vector<std::unique_ptr<TGridSaveColumnHelper>> m_columnKeepers;
    bool m_restored = false;
    // Where the window's frame stood while it was shown: once hidden, a window
    // manager's frame is gone and the position would be the client area's.
    QPoint m_framePos;
    bool m_haveFramePos = false;
};
