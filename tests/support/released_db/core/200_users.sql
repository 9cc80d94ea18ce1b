-- Station users. A password is never stored: HASLO holds the 32-character lower-case
-- hexadecimal MD5 digest the program makes of it, and the program compares nothing
-- itself: PR_LOGIN does. Digests are unique among users, so a digest alone can
-- identify a user when a station hides the login field.
--
-- STATUS: 'S' service user, 'A' administrator, 'O' operator (compared exactly).
-- Users 1 and 2 (service user and administrator) come with the database and have no
-- digest: nobody logs in as them until the set-up program or an administrator gives
-- them a password through PR_CHANGE_USER_PASSWORD.
-- Deleted users keep their row (USUNIETY = 1) so that old events and weighings still
-- name them; they cannot log in and are not listed.

CREATE GENERATOR GEN_UZYTKOWNICY_ID;

CREATE TABLE UZYTKOWNICY (
    ID              INTEGER NOT NULL,
    IMIE            VARCHAR(255),
    NAZWISKO        VARCHAR(255),
    STATUS          CHAR(1),
    HASLO           CHAR(32),
    LOGIN           VARCHAR(50),
    NR_RFID         VARCHAR(50),
    USUNIETY        SMALLINT DEFAULT 0 NOT NULL,
    USUWAJACY       VARCHAR(255),
    DATA_USUNIECIA  TIMESTAMP,
    CONSTRAINT PK_UZYTKOWNICY PRIMARY KEY (ID)
);

INSERT INTO UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, LOGIN) VALUES (1, 'SERWIS', '', 'S', 'serwis');
INSERT INTO UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, LOGIN) VALUES (2, 'ADMINISTRATOR', '', 'A', 'admin');
SET GENERATOR GEN_UZYTKOWNICY_ID TO 2;

CREATE EXCEPTION E_VYK_UZYTKOWNIK 'No such user';

SET TERM ^ ;

-- A login name and a digest; an empty login name matches by the digest alone.
-- ID 0 when no live user matches.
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
    IMIE = NULL;
    NAZWISKO = NULL;
    STATUS = NULL;
    NR_RFID = NULL;
    LOGIN_OUT = NULL;
    IF (PASS IS NULL OR TRIM(PASS) = '') THEN
        EXIT;
    IF (COALESCE(TRIM(LOGIN), '') = '') THEN
        SELECT FIRST 1 U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.NR_RFID, U.LOGIN
          FROM UZYTKOWNICY U
         WHERE U.USUNIETY = 0 AND U.HASLO IS NOT NULL
           AND U.HASLO = :PASS
         ORDER BY U.ID
          INTO :ID, :IMIE, :NAZWISKO, :STATUS, :NR_RFID, :LOGIN_OUT;
    ELSE
        SELECT FIRST 1 U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.NR_RFID, U.LOGIN
          FROM UZYTKOWNICY U
         WHERE U.USUNIETY = 0 AND U.HASLO IS NOT NULL
           AND U.HASLO = :PASS
           AND U.LOGIN = :LOGIN
         ORDER BY U.ID
          INTO :ID, :IMIE, :NAZWISKO, :STATUS, :NR_RFID, :LOGIN_OUT;
    IF (ID IS NULL) THEN
        ID = 0;
END^

-- ID 0 adds a user with the digest; any other ID stores the names, login, status and
-- card of that user and keeps the stored digest (passwords change only through
-- PR_CHANGE_USER_PASSWORD).
CREATE OR ALTER PROCEDURE PR_DODAJ_UZYTKOWNIKA (
    IMIE     VARCHAR(255),
    NAZWISKO VARCHAR(255),
    STATUS   CHAR(1),
    PASS     CHAR(32),
    ID       INTEGER,
    LOGIN    VARCHAR(50),
    NR_RFID  VARCHAR(50))
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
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
    UPDATE UZYTKOWNICY U
       SET U.USUNIETY = 1, U.USUWAJACY = :USUWAJACY, U.DATA_USUNIECIA = CURRENT_TIMESTAMP
     WHERE U.ID = :ID;
END^

CREATE OR ALTER PROCEDURE PR_CHANGE_USER_PASSWORD (
    ID       INTEGER,
    NEW_PASS CHAR(32))
AS
BEGIN
    UPDATE UZYTKOWNICY U SET U.HASLO = :NEW_PASS WHERE U.ID = :ID;
    IF (ROW_COUNT = 0) THEN
        EXCEPTION E_VYK_UZYTKOWNIK;
END^

-- 1 when any live user has the digest (the user being edited included), else 0.
CREATE OR ALTER PROCEDURE PR_SPRAWDZ__ISTNIENIE_HASLA (
    PASS CHAR(32))
RETURNS (
    HASLO_ISTNIEJE INTEGER)
AS
BEGIN
    HASLO_ISTNIEJE = 0;
    IF (EXISTS (SELECT 1 FROM UZYTKOWNICY U WHERE U.USUNIETY = 0 AND U.HASLO = :PASS)) THEN
        HASLO_ISTNIEJE = 1;
END^

-- Live users in name order.
CREATE OR ALTER PROCEDURE PR_GET_LISTA_UZYTKOWNIKOW
RETURNS (
    ID       INTEGER,
    IMIE     VARCHAR(255),
    NAZWISKO VARCHAR(255),
    STATUS   CHAR(1),
    HASLO    VARCHAR(32),
    LOGIN    VARCHAR(50),
    NR_RFID  VARCHAR(50))
AS
BEGIN
    FOR SELECT U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.HASLO, U.LOGIN, U.NR_RFID
          FROM UZYTKOWNICY U
         WHERE U.USUNIETY = 0
         ORDER BY U.NAZWISKO, U.IMIE, U.ID
          INTO :ID, :IMIE, :NAZWISKO, :STATUS, :HASLO, :LOGIN, :NR_RFID
    DO
        SUSPEND;
END^

-- One live user by ID (ID_IN above 0) or else by card number.
CREATE OR ALTER PROCEDURE PR_UZYTKOWNICY_SELECT (
    ID_IN      INTEGER,
    NR_RFID_IN VARCHAR(50))
RETURNS (
    ID       INTEGER,
    IMIE     VARCHAR(255),
    NAZWISKO VARCHAR(255),
    STATUS   CHAR(1),
    HASLO    VARCHAR(32),
    LOGIN    VARCHAR(50),
    NR_RFID  VARCHAR(50))
AS
BEGIN
    FOR SELECT U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.HASLO, U.LOGIN, U.NR_RFID
          FROM UZYTKOWNICY U
         WHERE U.USUNIETY = 0
           AND ((COALESCE(:ID_IN, 0) > 0 AND U.ID = :ID_IN)
             OR (COALESCE(:ID_IN, 0) <= 0 AND COALESCE(:NR_RFID_IN, '') <> '' AND U.NR_RFID = :NR_RFID_IN))
         ORDER BY U.ID
          INTO :ID, :IMIE, :NAZWISKO, :STATUS, :HASLO, :LOGIN, :NR_RFID
    DO
        SUSPEND;
END^

SET TERM ; ^
