-- Who is logged in on an attachment is kept where no client can write it, and a
-- database role for stations that connect as a database user of their own.
--
-- The attachment's context (USER_SESSION VYK_USER_ID) can be set by any client with
-- RDB$SET_CONTEXT. It stays the quick answer, but for any user other than the
-- database's owner it counts only while VYK_SESJE holds the same user for this
-- attachment (CURRENT_CONNECTION). VYK_SESJE is written by PR_VYK_SESJA_USTAW alone,
-- in a transaction of its own (as the context, a login outlives the transaction it
-- was made in), and only the procedures that verify a login may call it
-- (PR_VYK_LOGIN_TRY, PR_LOGIN_AUTO, PR_LOGOUT, the first administrator password of
-- PR_CHANGE_USER_PASSWORD). A new attachment starts with no row of its own
-- (TR_VYK_SESJA_POLACZENIE), so an attachment number used again never inherits a
-- login.
--
-- The role VYK_STACJA holds what a station needs: every table and view (the users,
-- rights and sessions tables for reading only: they change through their
-- procedures), every procedure and function but PR_VYK_SESJA_USTAW and
-- PR_VYK_ROLA_STACJI, every generator and exception. It owns nothing: no DDL, no
-- switching triggers off. PR_VYK_ROLA_STACJI (re)grants it all and runs after every
-- upgrade, so objects that later upgrades add are in it. The database's owner
-- (SYSDBA, the embedded default) works as before.

CREATE TABLE VYK_SESJE (
    ATTACHMENT_ID BIGINT NOT NULL PRIMARY KEY,
    ID_UZYTKOWNIK INTEGER NOT NULL,
    OD            TIMESTAMP DEFAULT CURRENT_TIMESTAMP);

CREATE ROLE VYK_STACJA;
