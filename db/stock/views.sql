-- The current definition of every view that belongs to this folder, one each.
-- Applied after the numbered steps on every set-up and upgrade that runs a step or
-- finds these files changed (db/README.md); change the object here, never in a step.

SET TERM ^ ;

-- The open first weighings offered for a set's wagons, by id: a view, so that a list
-- of ids is found through the primary key.
CREATE OR ALTER VIEW PR_WAZENIA_SELECT (ID, NR_WAZENIA, CIEZAR_WJAZD, DATA_WJAZD, RODZ_WAZENIA, NR_REJ, NAZWA_SKLADU_1) AS
SELECT W.ID, W.NR_WAZENIA, W.CIEZAR_WJAZD, W.DATA_WJAZD, W.RODZ_WAZENIA, W.REJESTRACJA_SAMOCHODU,
       (SELECT FIRST 1 S.NAZWA FROM SKLAD_WAZENIA L
          JOIN SKLAD_ZESTAW Z ON Z.ID = L.ID_SKLAD_ZESTAW
          JOIN SKLADY S ON S.ID = Z.ID_SKLAD
         WHERE L.ID_WAZENIE = W.ID ORDER BY L.ID)
  FROM WAZENIA W
 WHERE COALESCE(W.USUNIETY, 0) = 0^

SET TERM ; ^
