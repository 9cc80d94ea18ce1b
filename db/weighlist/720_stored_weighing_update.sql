-- Edits of stored weighings: one procedure per kind (an open first weighing, a
-- completed entry/exit weighing, a single weighing) rewrites one part row. The
-- fields every kind shares go through PR_UPDATE_WAZENIE_WSPOLNE; the masses, dates
-- and nets are the kind's own. The nets are computed here with the station's
-- rounding step, as when the weighing was stored.
--
-- A field in use keeps its in-use mark (the _WAZENIE link) when its value is
-- emptied. An edit never loses what is stored: a date not given keeps the stored date, a
-- weighing number held by another weighing is refused, and an unknown or closed row
-- raises, so the caller's transaction goes back as a whole.

CREATE EXCEPTION EX_NR_WAZENIA_ZAJETY 'The weighing number is held by another weighing';
CREATE EXCEPTION EX_WAZENIE_NIE_OTWARTE 'The weighing is not an open first weighing';
