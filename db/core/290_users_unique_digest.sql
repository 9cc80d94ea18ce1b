-- A digest alone can identify a user (stations that hide the login name), so no two
-- users may share one; the user window checks first, the database makes sure. A
-- deleted user gives up the digest: it can never log in again, and the password may
-- be chosen anew by someone else.

UPDATE UZYTKOWNICY SET HASLO = NULL WHERE USUNIETY = 1;

CREATE UNIQUE INDEX UQ_UZYTKOWNICY_HASLO ON UZYTKOWNICY (HASLO);
