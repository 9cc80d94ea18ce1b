-- Passwords as salted slow hashes, logins by user, and the logged-in user known to
-- the database.
--
-- HASLO holds either a legacy 32-character MD5 digest (older stations) or
-- "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", which the program derives from
-- the typed password and the salt PR_LOGIN_SALT gives it. The database compares the
-- whole text; no procedure ever returns HASLO to a client. A legacy digest is
-- replaced by a salted hash at the user's next successful login.
--
-- Passwords need not be unique: a login always names its user (by login name or by
-- ID). Five failed logins in a row lock the user for five minutes; every failure is
-- counted by the database, whatever client tries.
--
-- A successful login stores the user's ID and status in the attachment's context
-- (USER_SESSION: VYK_USER_ID, VYK_USER_STATUS). Procedures that add, change or
-- delete users or rights check it: only an administrator or the service user may,
-- a user may change their own password, and a fresh station whose administrator
-- has no password yet (the first start) may set that password and its users up.

DROP INDEX UQ_UZYTKOWNICY_HASLO;

SET TERM ^ ;

-- Redefined first without HASLO, so that the column's type may change below.
CREATE OR ALTER PROCEDURE PR_GET_LISTA_UZYTKOWNIKOW
RETURNS (
    ID       INTEGER,
    IMIE     VARCHAR(255),
    NAZWISKO VARCHAR(255),
    STATUS   CHAR(1),
    LOGIN    VARCHAR(50),
    NR_RFID  VARCHAR(50))
AS
BEGIN
    FOR SELECT U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.LOGIN, U.NR_RFID
          FROM UZYTKOWNICY U
         WHERE U.USUNIETY = 0
         ORDER BY U.NAZWISKO, U.IMIE, U.ID
          INTO :ID, :IMIE, :NAZWISKO, :STATUS, :LOGIN, :NR_RFID
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_UZYTKOWNICY_SELECT (
    ID_IN      INTEGER,
    NR_RFID_IN VARCHAR(50))
RETURNS (
    ID       INTEGER,
    IMIE     VARCHAR(255),
    NAZWISKO VARCHAR(255),
    STATUS   CHAR(1),
    LOGIN    VARCHAR(50),
    NR_RFID  VARCHAR(50))
AS
BEGIN
    FOR SELECT U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.LOGIN, U.NR_RFID
          FROM UZYTKOWNICY U
         WHERE U.USUNIETY = 0
           AND ((COALESCE(:ID_IN, 0) > 0 AND U.ID = :ID_IN)
             OR (COALESCE(:ID_IN, 0) <= 0 AND COALESCE(:NR_RFID_IN, '') <> '' AND U.NR_RFID = :NR_RFID_IN))
         ORDER BY U.ID
          INTO :ID, :IMIE, :NAZWISKO, :STATUS, :LOGIN, :NR_RFID
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_LOGIN (
    LOGIN VARCHAR(50),
    PASS  VARCHAR(255))
RETURNS (
    ID        INTEGER,
    IMIE      VARCHAR(255),
    NAZWISKO  VARCHAR(255),
    STATUS    CHAR(1),
    NR_RFID   VARCHAR(50),
    LOGIN_OUT VARCHAR(50))
AS
BEGIN
    ID = 0;
END^

CREATE OR ALTER PROCEDURE PR_CHANGE_USER_PASSWORD (
    ID       INTEGER,
    NEW_PASS VARCHAR(160))
AS
BEGIN
    EXIT;
END^

CREATE OR ALTER PROCEDURE PR_DODAJ_UZYTKOWNIKA (
    IMIE     VARCHAR(255),
    NAZWISKO VARCHAR(255),
    STATUS   CHAR(1),
    PASS     VARCHAR(160),
    ID       INTEGER,
    LOGIN    VARCHAR(50),
    NR_RFID  VARCHAR(50))
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = 0;
END^

SET TERM ; ^

DROP PROCEDURE PR_SPRAWDZ__ISTNIENIE_HASLA;

ALTER TABLE UZYTKOWNICY ALTER COLUMN HASLO TYPE VARCHAR(160);
ALTER TABLE UZYTKOWNICY ADD NIEUDANE_LOGOWANIA INTEGER DEFAULT 0;
ALTER TABLE UZYTKOWNICY ADD BLOKADA_DO TIMESTAMP;

CREATE EXCEPTION E_VYK_BRAK_UPRAWNIEN 'The logged-in user may not do this';
