-- The two lookups every weighing that books stock makes read only the rows they ask
-- for. "The first row of these by id" read in the order of the key walks the key from
-- its start and tests each row against the lookup: with a million operations that is
-- every operation, twice a weighing, before a new weighing finds it has none. Sorting
-- the few rows the lookup's own index gives (ORDER BY on the id as an expression, so
-- the key is not used to order) finds the same row.

SET TERM ^ ;

-- As before: adds to the level of one store and product in the month of DATA_OPERACJI,
-- the month's first level row updated, a row of its own when another transaction holds
-- that one.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_STAN_ZMIEN (
    ID_MAGAZYN     INTEGER,
    ID_PRODUKT     INTEGER,
    DATA_OPERACJI  TIMESTAMP,
    PRZ_WAZ        DECIMAL(18, 2),
    PRZ_RECZ       DECIMAL(18, 2),
    WYD_WAZ        DECIMAL(18, 2),
    WYD_RECZ       DECIMAL(18, 2),
    PRZ_KOR        DECIMAL(18, 2),
    WYD_KOR        DECIMAL(18, 2))
AS
    DECLARE ROK SMALLINT;
    DECLARE MIESIAC SMALLINT;
    DECLARE ID_STANU INTEGER;
BEGIN
    ROK = EXTRACT(YEAR FROM DATA_OPERACJI);
    MIESIAC = EXTRACT(MONTH FROM DATA_OPERACJI);
    ID_STANU = NULL;
    SELECT FIRST 1 S.ID FROM MAGAZYN_STANY S
     WHERE S.ID_MAGAZYN = :ID_MAGAZYN AND S.ID_PRODUKT = :ID_PRODUKT AND S.ROK = :ROK AND S.MIESIAC = :MIESIAC
     ORDER BY S.ID + 0
      INTO :ID_STANU;
    IF (ID_STANU IS NOT NULL) THEN
    BEGIN
        UPDATE MAGAZYN_STANY S
           SET S.PRZ_WAZ = S.PRZ_WAZ + :PRZ_WAZ, S.PRZ_RECZ = S.PRZ_RECZ + :PRZ_RECZ,
               S.WYD_WAZ = S.WYD_WAZ + :WYD_WAZ, S.WYD_RECZ = S.WYD_RECZ + :WYD_RECZ,
               S.PRZ_KOR = S.PRZ_KOR + :PRZ_KOR, S.WYD_KOR = S.WYD_KOR + :WYD_KOR
         WHERE S.ID = :ID_STANU;
        IF (ROW_COUNT > 0) THEN
            EXIT;
        WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict, GDSCODE lock_timeout DO
            ID_STANU = NULL;
    END
    INSERT INTO MAGAZYN_STANY (ID, ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC, PRZ_WAZ, PRZ_RECZ, WYD_WAZ, WYD_RECZ,
                               PRZ_KOR, WYD_KOR)
    VALUES (NEXT VALUE FOR GEN_MAGAZYN_STANY_ID, :ID_MAGAZYN, :ID_PRODUKT, :ROK, :MIESIAC, :PRZ_WAZ, :PRZ_RECZ,
            :WYD_WAZ, :WYD_RECZ, :PRZ_KOR, :WYD_KOR);
END^

-- As before: brings the operation of one side of a weighing in line with the weighing.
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
        INSERT INTO MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, ID_MAGAZYN_2,
                                      NETTO, NETTO_KOREKTA, DATA_OPERACJI, ID_WAZENIA, STRONA, ID_USER,
                                      WAZENIE_RECZNE)
        VALUES (NEXT VALUE FOR GEN_MAGAZYN_OPERACJE_ID, :ID_MAGAZYN, :ID_PRODUKT, :MP, :ID_TYP_WAZENIA,
                NULLIF(:ID_MAGAZYN_2, 0), :NETTO, 0, :DATA_OPERACJI, :ID_WAZENIA, :STRONA, :ID_USER,
                :WAZENIE_RECZNE);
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
