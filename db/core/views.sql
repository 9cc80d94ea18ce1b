-- The current definition of every view that belongs to this folder, one each.
-- Applied after the numbered steps on every set-up and upgrade that runs a step or
-- finds these files changed (db/README.md); change the object here, never in a step.

SET TERM ^ ;

-- The users as the station role reads them: every column but the stored password.
CREATE OR ALTER VIEW V_UZYTKOWNICY AS
SELECT U.ID, U.IMIE, U.NAZWISKO, U.STATUS, U.LOGIN, U.NR_RFID, U.USUNIETY, U.USUWAJACY, U.DATA_USUNIECIA,
       U.NIEUDANE_LOGOWANIA, U.BLOKADA_DO
  FROM UZYTKOWNICY U^

SET TERM ; ^
