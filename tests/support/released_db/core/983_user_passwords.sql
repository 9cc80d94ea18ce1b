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

SET TERM ^ ;

-- 1 while nobody has logged in on this attachment and the administrator (ID 2) has
-- no password yet: a fresh station being set up.
CREATE OR ALTER FUNCTION FN_VYK_SET_UP RETURNS SMALLINT
AS
BEGIN
    IF (RDB$GET_CONTEXT('USER_SESSION', 'VYK_USER_ID') IS NOT NULL) THEN
        RETURN 0;
    IF (EXISTS (SELECT 1 FROM UZYTKOWNICY U WHERE U.ID = 2 AND U.HASLO IS NOT NULL)) THEN
        RETURN 0;
    RETURN 1;
END^

-- The logged-in user's ID on this attachment; 0 for none.
CREATE OR ALTER FUNCTION FN_VYK_USER_ID RETURNS INTEGER
AS
BEGIN
    RETURN COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'VYK_USER_ID') AS INTEGER), 0);
END^

-- 1 when this attachment's user is an administrator or the service user, or while
-- the station is being set up.
CREATE OR ALTER FUNCTION FN_VYK_IS_ADMIN RETURNS SMALLINT
AS
DECLARE VARIABLE ST CHAR(1);
BEGIN
    IF (FN_VYK_SET_UP() = 1) THEN
        RETURN 1;
    -- The status as stored now: a user demoted or deleted since the login loses it.
    SELECT FIRST 1 U.STATUS FROM UZYTKOWNICY U
     WHERE U.ID = FN_VYK_USER_ID() AND U.USUNIETY = 0
      INTO :ST;
    IF (ST = 'A' OR ST = 'S') THEN
        RETURN 1;
    RETURN 0;
END^

-- 1 when this attachment's user holds the right (category, right type): an
-- administrator or the service user always, an operator by the rights table.
CREATE OR ALTER FUNCTION FN_VYK_HAS_RIGHT (
    KATEGORIA INTEGER,
    TYP_UPRAWNIENIA INTEGER)
RETURNS SMALLINT
AS
DECLARE VARIABLE UID INTEGER;
BEGIN
    IF (FN_VYK_IS_ADMIN() = 1) THEN
        RETURN 1;
    UID = FN_VYK_USER_ID();
    IF (UID <= 0) THEN
        RETURN 0;
    IF (EXISTS (SELECT 1 FROM UPRAWNIENIA R
                 WHERE R.ID_UZYTKOWNIK = :UID AND R.KATEGORIA = :KATEGORIA
                   AND R.TYP_UPRAWNIENIA = :TYP_UPRAWNIENIA AND R.DOSTEP = 1)) THEN
        RETURN 1;
    RETURN 0;
END^

-- How the program derives the text to send for a user: ITERATIONS 0 means the
-- legacy MD5 digest (also for an unknown user); otherwise PBKDF2-SHA256 with SALT
-- (hex) and ITERATIONS. The user is found by ID_IN above 0, else by LOGIN.
CREATE OR ALTER PROCEDURE PR_LOGIN_SALT (
    LOGIN VARCHAR(50),
    ID_IN INTEGER)
RETURNS (
    ITERATIONS INTEGER,
    SALT       VARCHAR(64))
AS
DECLARE VARIABLE H VARCHAR(160);
DECLARE VARIABLE P1 INTEGER;
DECLARE VARIABLE P2 INTEGER;
DECLARE VARIABLE P3 INTEGER;
BEGIN
    H = NULL;
    IF (COALESCE(ID_IN, 0) > 0) THEN
        SELECT FIRST 1 U.HASLO FROM UZYTKOWNICY U WHERE U.ID = :ID_IN AND U.USUNIETY = 0 INTO :H;
    ELSE IF (COALESCE(TRIM(LOGIN), '') <> '') THEN
        SELECT FIRST 1 U.HASLO FROM UZYTKOWNICY U
         WHERE U.LOGIN = :LOGIN AND U.USUNIETY = 0
         ORDER BY U.ID
          INTO :H;
    ITERATIONS = 0;
    SALT = '';
    IF (H STARTING WITH 'pbkdf2-sha256$') THEN
    BEGIN
        P1 = POSITION('$', H);
        P2 = POSITION('$', H, P1 + 1);
        P3 = POSITION('$', H, P2 + 1);
        IF (P2 > P1 + 1 AND P3 > P2 + 1) THEN
        BEGIN
            ITERATIONS = CAST(SUBSTRING(H FROM P1 + 1 FOR P2 - P1 - 1) AS INTEGER);
            SALT = SUBSTRING(H FROM P2 + 1 FOR P3 - P2 - 1);
        END
    END
END^

-- One login try of the user ID_IN with the derived text PASS (a legacy digest or a
-- salted hash). On success the user's data come back, the failure count is reset and
-- the attachment's context names the user; NEEDS_UPGRADE is 1 when the stored text
-- is a legacy digest. On failure ID is 0 and the failure is counted; LOCKED is 1
-- while the user is locked (the password is then not even compared).
CREATE OR ALTER PROCEDURE PR_VYK_LOGIN_TRY (
    ID_IN INTEGER,
    PASS  VARCHAR(255))
RETURNS (
    ID            INTEGER,
    IMIE          VARCHAR(255),
    NAZWISKO      VARCHAR(255),
    STATUS        CHAR(1),
    NR_RFID       VARCHAR(50),
    LOGIN_OUT     VARCHAR(50),
    LOCKED        SMALLINT,
    NEEDS_UPGRADE SMALLINT)
AS
DECLARE VARIABLE H VARCHAR(160);
DECLARE VARIABLE FAILS INTEGER;
DECLARE VARIABLE UNTIL_TS TIMESTAMP;
BEGIN
    ID = 0;
    LOCKED = 0;
    NEEDS_UPGRADE = 0;
    H = NULL;
    SELECT FIRST 1 U.HASLO, COALESCE(U.NIEUDANE_LOGOWANIA, 0), U.BLOKADA_DO
      FROM UZYTKOWNICY U
     WHERE U.ID = :ID_IN AND U.USUNIETY = 0
      INTO :H, :FAILS, :UNTIL_TS;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    IF (UNTIL_TS IS NOT NULL AND UNTIL_TS > CURRENT_TIMESTAMP) THEN
    BEGIN
        LOCKED = 1;
        EXIT;
    END
    IF (H IS NULL OR PASS IS NULL OR TRIM(PASS) = '' OR H <> PASS) THEN
    BEGIN
        FAILS = FAILS + 1;
        IF (FAILS >= 5) THEN
        BEGIN
            UPDATE UZYTKOWNICY U
               SET U.NIEUDANE_LOGOWANIA = 0,
                   U.BLOKADA_DO = DATEADD(5 MINUTE TO CURRENT_TIMESTAMP)
             WHERE U.ID = :ID_IN;
            LOCKED = 1;
        END
        ELSE
            UPDATE UZYTKOWNICY U SET U.NIEUDANE_LOGOWANIA = :FAILS WHERE U.ID = :ID_IN;
        EXIT;
    END
    UPDATE UZYTKOWNICY U SET U.NIEUDANE_LOGOWANIA = 0, U.BLOKADA_DO = NULL WHERE U.ID = :ID_IN;
    SELECT FIRST 1 U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.NR_RFID, U.LOGIN
      FROM UZYTKOWNICY U WHERE U.ID = :ID_IN
      INTO :ID, :IMIE, :NAZWISKO, :STATUS, :NR_RFID, :LOGIN_OUT;
    IF (NOT (H STARTING WITH 'pbkdf2-sha256$')) THEN
        NEEDS_UPGRADE = 1;
    FAILS = RDB$SET_CONTEXT('USER_SESSION', 'VYK_USER_ID', ID);
END^

-- A login by login name; an empty or unknown name logs nobody in (ID 0).
CREATE OR ALTER PROCEDURE PR_LOGIN (
    LOGIN VARCHAR(50),
    PASS  VARCHAR(255))
RETURNS (
    ID            INTEGER,
    IMIE          VARCHAR(255),
    NAZWISKO      VARCHAR(255),
    STATUS        CHAR(1),
    NR_RFID       VARCHAR(50),
    LOGIN_OUT     VARCHAR(50),
    LOCKED        SMALLINT,
    NEEDS_UPGRADE SMALLINT)
AS
DECLARE VARIABLE UID INTEGER;
BEGIN
    ID = 0;
    LOCKED = 0;
    NEEDS_UPGRADE = 0;
    UID = NULL;
    IF (COALESCE(TRIM(LOGIN), '') = '') THEN
        EXIT;
    SELECT FIRST 1 U.ID FROM UZYTKOWNICY U
     WHERE U.LOGIN = :LOGIN AND U.USUNIETY = 0
     ORDER BY U.ID
      INTO :UID;
    IF (UID IS NULL) THEN
        EXIT;
    EXECUTE PROCEDURE PR_VYK_LOGIN_TRY(:UID, :PASS)
        RETURNING_VALUES :ID, :IMIE, :NAZWISKO, :STATUS, :NR_RFID, :LOGIN_OUT, :LOCKED, :NEEDS_UPGRADE;
END^

-- A login of the user picked from the list (by ID).
CREATE OR ALTER PROCEDURE PR_LOGIN_USER (
    ID_IN INTEGER,
    PASS  VARCHAR(255))
RETURNS (
    ID            INTEGER,
    IMIE          VARCHAR(255),
    NAZWISKO      VARCHAR(255),
    STATUS        CHAR(1),
    NR_RFID       VARCHAR(50),
    LOGIN_OUT     VARCHAR(50),
    LOCKED        SMALLINT,
    NEEDS_UPGRADE SMALLINT)
AS
BEGIN
    EXECUTE PROCEDURE PR_VYK_LOGIN_TRY(:ID_IN, :PASS)
        RETURNING_VALUES :ID, :IMIE, :NAZWISKO, :STATUS, :NR_RFID, :LOGIN_OUT, :LOCKED, :NEEDS_UPGRADE;
END^

-- The station's automatic login: only an operator (never an administrator or the
-- service user, who always type their password) can be logged in without one.
CREATE OR ALTER PROCEDURE PR_LOGIN_AUTO (
    ID_IN INTEGER)
RETURNS (
    ID        INTEGER,
    IMIE      VARCHAR(255),
    NAZWISKO  VARCHAR(255),
    STATUS    CHAR(1),
    NR_RFID   VARCHAR(50),
    LOGIN_OUT VARCHAR(50))
AS
DECLARE VARIABLE SET_OK INTEGER;
BEGIN
    ID = 0;
    SELECT FIRST 1 U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.NR_RFID, U.LOGIN
      FROM UZYTKOWNICY U
     WHERE U.ID = :ID_IN AND U.USUNIETY = 0 AND U.HASLO IS NOT NULL
       AND (U.BLOKADA_DO IS NULL OR U.BLOKADA_DO <= CURRENT_TIMESTAMP)
      INTO :ID, :IMIE, :NAZWISKO, :STATUS, :NR_RFID, :LOGIN_OUT;
    IF (ID IS NULL) THEN
        ID = 0;
    IF (ID > 0) THEN
        SET_OK = RDB$SET_CONTEXT('USER_SESSION', 'VYK_USER_ID', ID);
END^

-- Nobody is logged in on this attachment any more.
CREATE OR ALTER PROCEDURE PR_LOGOUT
AS
DECLARE VARIABLE SET_OK INTEGER;
BEGIN
    SET_OK = RDB$SET_CONTEXT('USER_SESSION', 'VYK_USER_ID', NULL);
END^

-- 1 when the live user has a password.
CREATE OR ALTER PROCEDURE PR_USER_HAS_PASSWORD (
    ID_IN INTEGER)
RETURNS (
    HAS_PASSWORD SMALLINT)
AS
BEGIN
    HAS_PASSWORD = 0;
    IF (EXISTS (SELECT 1 FROM UZYTKOWNICY U WHERE U.ID = :ID_IN AND U.USUNIETY = 0 AND U.HASLO IS NOT NULL)) THEN
        HAS_PASSWORD = 1;
END^

-- A user's own password, or any password for an administrator or the service user;
-- while the station is being set up (FN_VYK_SET_UP) the one who gives the
-- administrator a password is logged in as the administrator. Anything else raises
-- E_VYK_BRAK_UPRAWNIEN.
CREATE OR ALTER PROCEDURE PR_CHANGE_USER_PASSWORD (
    ID       INTEGER,
    NEW_PASS VARCHAR(160))
AS
DECLARE VARIABLE SET_UP SMALLINT;
DECLARE VARIABLE SET_OK INTEGER;
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM UZYTKOWNICY U WHERE U.ID = :ID AND U.USUNIETY = 0)) THEN
        EXCEPTION E_VYK_UZYTKOWNIK;
    IF (NEW_PASS IS NULL OR TRIM(NEW_PASS) = '') THEN
        EXCEPTION E_VYK_BRAK_UPRAWNIEN;
    SET_UP = FN_VYK_SET_UP();
    IF (FN_VYK_USER_ID() <> ID AND FN_VYK_IS_ADMIN() = 0) THEN
        EXCEPTION E_VYK_BRAK_UPRAWNIEN;
    UPDATE UZYTKOWNICY U SET U.HASLO = :NEW_PASS, U.NIEUDANE_LOGOWANIA = 0, U.BLOKADA_DO = NULL
     WHERE U.ID = :ID;
    IF (SET_UP = 1 AND ID = 2) THEN
        SET_OK = RDB$SET_CONTEXT('USER_SESSION', 'VYK_USER_ID', ID);
END^

-- Adding and changing users is for an administrator or the service user.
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
    IF (FN_VYK_IS_ADMIN() = 0) THEN
        EXCEPTION E_VYK_BRAK_UPRAWNIEN;
    IF (COALESCE(ID, 0) <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_UZYTKOWNICY_ID;
        INSERT INTO UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN, NR_RFID)
        VALUES (:NEW_ID, :IMIE, :NAZWISKO, :STATUS, :PASS, :LOGIN, :NR_RFID);
    END
    ELSE
    BEGIN
        UPDATE UZYTKOWNICY U
           SET U.IMIE = :IMIE, U.NAZWISKO = :NAZWISKO, U.STATUS = :STATUS,
               U.LOGIN = :LOGIN, U.NR_RFID = :NR_RFID
         WHERE U.ID = :ID;
        IF (ROW_COUNT = 0) THEN
            EXCEPTION E_VYK_UZYTKOWNIK;
        NEW_ID = ID;
    END
END^

CREATE OR ALTER PROCEDURE PR_USUN_UZYTKOWNIKA (
    ID        INTEGER,
    USUWAJACY VARCHAR(255))
AS
BEGIN
    IF (FN_VYK_IS_ADMIN() = 0) THEN
        EXCEPTION E_VYK_BRAK_UPRAWNIEN;
    UPDATE UZYTKOWNICY U
       SET U.USUNIETY = 1, U.HASLO = NULL, U.USUWAJACY = :USUWAJACY, U.DATA_USUNIECIA = CURRENT_TIMESTAMP
     WHERE U.ID = :ID;
END^

-- Granting and refusing rights is for an administrator or the service user.
CREATE OR ALTER PROCEDURE PR_UPRAWNIENIA_DODAJ (
    ID               INTEGER,
    TYP_UPRAWNIENIA  INTEGER,
    DOSTEP           SMALLINT,
    KATEGORIA        INTEGER,
    ID_UZYTKOWNIK    INTEGER,
    ID_USER          INTEGER)
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    IF (FN_VYK_IS_ADMIN() = 0) THEN
        EXCEPTION E_VYK_BRAK_UPRAWNIEN;
    NEW_ID = NULL;
    IF (COALESCE(ID, 0) > 0) THEN
    BEGIN
        UPDATE UPRAWNIENIA R
           SET R.DOSTEP = :DOSTEP, R.ID_USER = :ID_USER, R.DATA_ZMIANY = CURRENT_TIMESTAMP
         WHERE R.ID = :ID;
        IF (ROW_COUNT > 0) THEN
            NEW_ID = ID;
    END
    IF (NEW_ID IS NULL) THEN
    BEGIN
        SELECT FIRST 1 R.ID FROM UPRAWNIENIA R
         WHERE R.ID_UZYTKOWNIK = :ID_UZYTKOWNIK AND R.KATEGORIA = :KATEGORIA
           AND R.TYP_UPRAWNIENIA = :TYP_UPRAWNIENIA
          INTO :NEW_ID;
        IF (NEW_ID IS NULL) THEN
        BEGIN
            NEW_ID = NEXT VALUE FOR GEN_UPRAWNIENIA_ID;
            INSERT INTO UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, TYP_UPRAWNIENIA, DOSTEP, ID_USER)
            VALUES (:NEW_ID, :ID_UZYTKOWNIK, :KATEGORIA, :TYP_UPRAWNIENIA, :DOSTEP, :ID_USER);
        END
        ELSE
            UPDATE UPRAWNIENIA R
               SET R.DOSTEP = :DOSTEP, R.ID_USER = :ID_USER, R.DATA_ZMIANY = CURRENT_TIMESTAMP
             WHERE R.ID = :NEW_ID;
    END
END^

SET TERM ; ^
