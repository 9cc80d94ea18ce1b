#pragma once
// One e-mail with attachments over SMTP (libcurl): STARTTLS or SMTPS with TLS 1.2
// or newer, the certificate checked against the system's authorities (or a given
// file). Used for PDF receipts until the station's e-mail service takes them over.

#include <QString>
#include <QStringList>

struct TSmtpMessage
{
    QString Host;
    int Port = 587;
    QString User;      // also the sender address
    QString Password;  // plain, never logged
    QStringList To;
    bool BlindCopies = false; // second and later recipients as blind copies
    QString Subject;
    QString Body;
    QStringList Attachments;
    QString CaFile;        // extra authorities (tests); empty: the system's
    bool RequireTls = true;
};

// True when the server accepted the message; Error gets curl's text otherwise.
bool SendSmtpMail(const TSmtpMessage &Message, QString *Error = nullptr);
