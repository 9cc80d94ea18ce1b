-- One index leaf fewer per stock operation. An operation a weighing books under the id
-- its weighing row set aside is found from the row through the operations' key, so the
-- operations need no index by weighing. The rest of a weighing's operations (booked
-- before the rows set ids aside, under an id drawn because the one set aside was taken,
-- a hand entry naming a weighing) are listed in MAGAZYN_OPERACJE_WAZENIA, which a booking
-- under its own id writes nothing to. PR_MAGAZYN_OPERACJE_WAZENIA gives every operation
-- of a weighing from both; the operations of no weighing over a period are read through
-- their store products by date.

CREATE TABLE MAGAZYN_OPERACJE_WAZENIA (
    ID_OPERACJI  INTEGER NOT NULL,
    ID_WAZENIA   INTEGER NOT NULL,
    CONSTRAINT PK_MAGAZYN_OPERACJE_WAZENIA PRIMARY KEY (ID_OPERACJI)
);
CREATE INDEX IX_MAG_OPER_WAZ_WAZENIE ON MAGAZYN_OPERACJE_WAZENIA (ID_WAZENIA);

INSERT INTO MAGAZYN_OPERACJE_WAZENIA (ID_OPERACJI, ID_WAZENIA)
SELECT O.ID, O.ID_WAZENIA FROM MAGAZYN_OPERACJE O
  LEFT JOIN WAZENIA W ON W.ID = O.ID_WAZENIA
 WHERE O.ID_WAZENIA IS NOT NULL
   AND (O.STRONA IS NULL OR O.STRONA NOT IN (1, 2) OR W.ID_MAGAZYN_OPERACJE_REZ IS NULL
        OR O.ID <> W.ID_MAGAZYN_OPERACJE_REZ - 2 + O.STRONA);

DROP INDEX IX_MAG_OPER_WAZENIE_DATA;
