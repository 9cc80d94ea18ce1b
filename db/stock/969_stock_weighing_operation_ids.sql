-- The operations a weighing books take ids set aside for them when the weighing row is
-- first stored. A second weighing commits its operation synchronously with the
-- weighing; drawing the id from GEN_MAGAZYN_OPERACJE_ID then would write the generator
-- page once more in that commit. The row's insert writes that page anyway (the
-- weighing's own id comes from a generator on it), so two ids are drawn there: the
-- higher one is kept on the row, side 1 (ID_MAGAZYN1) books under the lower one and
-- side 2 (ID_MAGAZYN2) under the higher one.
--
-- The ids come from the same generator as every other operation's, so no operation of
-- a hand entry, a process or another weighing can have them. Each new row draws its own
-- pair whatever it is given (a row copied from another does not share the copy's) and
-- an update never changes it. Weighings stored before this (and any side whose id is
-- taken all the same) draw from the generator at booking as before.

ALTER TABLE WAZENIA ADD ID_MAGAZYN_OPERACJE_REZ INTEGER;

SET TERM ^ ;

CREATE OR ALTER TRIGGER WAZENIA_MAGAZYN_ID_BIU FOR WAZENIA
ACTIVE BEFORE INSERT OR UPDATE POSITION 90
AS
BEGIN
    IF (INSERTING) THEN
        NEW.ID_MAGAZYN_OPERACJE_REZ = GEN_ID(GEN_MAGAZYN_OPERACJE_ID, 2);
    ELSE
        NEW.ID_MAGAZYN_OPERACJE_REZ = OLD.ID_MAGAZYN_OPERACJE_REZ;
END^

-- As before: brings the operation of one side of a weighing in line with the weighing;
-- a new operation takes the id the weighing set aside for that side.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_WAZENIE_STRONA (
    ID_WAZENIA      INTEGER,
    STRONA          SMALLINT,
    ID_MAGAZYN      INTEGER,
    ID_MAGAZYN_2    INTEGER,
    ID_PRODUKT      INTEGER,
    ID_TYP_WAZENIA  SMALLINT,
    NETTO           DECIMAL(18, 2),
    DATA_OPERACJI   TIMESTAMP,
    WAZENIE_RECZNE  SMALLINT,
    ID_USER         INTEGER)
AS
    DECLARE OPER INTEGER;
    DECLARE WYL SMALLINT;
    DECLARE MP INTEGER;
BEGIN
    OPER = NULL;
    WYL = 0;
    SELECT FIRST 1 O.ID, O.WYLACZONE FROM MAGAZYN_OPERACJE O
     WHERE O.ID_WAZENIA = :ID_WAZENIA AND O.STRONA = :STRONA
     ORDER BY O.ID + 0
      INTO :OPER, :WYL;
    MP = NULL;
    IF (ID_TYP_WAZENIA > 0 AND COALESCE(NETTO, 0) > 0 AND COALESCE(ID_PRODUKT, 0) > 1
        AND COALESCE(ID_MAGAZYN, 0) > 0) THEN
        MP = FN_MAGAZYN_PRODUKT(:ID_MAGAZYN, :ID_PRODUKT);
    IF (MP IS NULL) THEN
    BEGIN
        IF (OPER IS NOT NULL) THEN
            UPDATE MAGAZYN_OPERACJE O SET O.USUNIETY = 1 WHERE O.ID = :OPER AND O.USUNIETY = 0;
        EXIT;
    END
    DATA_OPERACJI = COALESCE(DATA_OPERACJI, CAST('NOW' AS TIMESTAMP));
    WAZENIE_RECZNE = COALESCE(WAZENIE_RECZNE, 0);
    IF (OPER IS NULL) THEN
    BEGIN
        IF (STRONA IN (1, 2)) THEN
            SELECT W.ID_MAGAZYN_OPERACJE_REZ - 2 + :STRONA FROM WAZENIA W WHERE W.ID = :ID_WAZENIA INTO :OPER;
        IF (OPER IS NOT NULL) THEN
            IF (EXISTS (SELECT 1 FROM MAGAZYN_OPERACJE O WHERE O.ID = :OPER)) THEN
                OPER = NULL;
        IF (OPER IS NULL) THEN
            OPER = NEXT VALUE FOR GEN_MAGAZYN_OPERACJE_ID;
        INSERT INTO MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, ID_MAGAZYN_2,
                                      NETTO, NETTO_KOREKTA, DATA_OPERACJI, ID_WAZENIA, STRONA, ID_USER,
                                      WAZENIE_RECZNE)
        VALUES (:OPER, :ID_MAGAZYN, :ID_PRODUKT, :MP, :ID_TYP_WAZENIA, NULLIF(:ID_MAGAZYN_2, 0), :NETTO, 0,
                :DATA_OPERACJI, :ID_WAZENIA, :STRONA, :ID_USER, :WAZENIE_RECZNE);
    END
    ELSE IF (WYL = 0) THEN
        UPDATE MAGAZYN_OPERACJE O
           SET O.ID_MAGAZYN = :ID_MAGAZYN, O.ID_PRODUKT = :ID_PRODUKT, O.ID_MAGAZYN_PRODUKT = :MP,
               O.ID_TYP_WAZENIA = :ID_TYP_WAZENIA, O.ID_MAGAZYN_2 = NULLIF(:ID_MAGAZYN_2, 0), O.NETTO = :NETTO,
               O.DATA_OPERACJI = :DATA_OPERACJI, O.ID_USER = :ID_USER, O.WAZENIE_RECZNE = :WAZENIE_RECZNE,
               O.USUNIETY = 0
         WHERE O.ID = :OPER
           AND (O.USUNIETY <> 0 OR O.ID_MAGAZYN <> :ID_MAGAZYN OR O.ID_PRODUKT <> :ID_PRODUKT
                OR O.ID_TYP_WAZENIA <> :ID_TYP_WAZENIA OR O.ID_MAGAZYN_2 IS DISTINCT FROM NULLIF(:ID_MAGAZYN_2, 0)
                OR O.NETTO <> :NETTO OR O.DATA_OPERACJI <> :DATA_OPERACJI OR O.ID_USER IS DISTINCT FROM :ID_USER
                OR O.WAZENIE_RECZNE <> :WAZENIE_RECZNE);
END^

SET TERM ; ^
