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

SET TERM ; ^
