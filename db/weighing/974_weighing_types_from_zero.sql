-- The basic weighing types are numbered from 0: 0 PRZYJĘCIE (delivered), 1 WYDANIE
-- (removed), 2 USŁUGA, 3 INNE, as the program, the waste summaries, the price list and
-- the terminals read them. A database seeded them from 1; this step moves every basic
-- type one down, together with every stored column that holds a type id, so each stored
-- weighing, card, contract and receipt assignment keeps its meaning. Types the station
-- added (5 and up) keep their ids. A database already numbered from 0 is left alone.
--
-- The stored weighings are renumbered with their triggers off: a renumbering is neither
-- an edit to export nor a new stock booking (the stock operations keep their own kinds).
--
-- Readers follow: the stock booking books type 0 as a receipt and 1 as an issue; an
-- invoice or slip line of type 1 is an issue; a custom receipt assigned to no type has
-- a NULL type (0 is a real type now); the restored names follow the new ids.

SET TERM ^ ;

-- The triggers a database has by then (a fresh one has none yet: they come with the
-- definitions after the steps).
EXECUTE BLOCK AS
DECLARE N VARCHAR(63);
BEGIN
    FOR SELECT TRIM(T.RDB$TRIGGER_NAME) FROM RDB$TRIGGERS T
         WHERE T.RDB$TRIGGER_NAME IN ('WAZENIA_DATA_MODYFIKACJI', 'WAZENIA_MAGAZYN_AIUD', 'WAZENIA_MAGAZYN_BIU', 'WAZENIA_MAGAZYN_ID_BIU', 'WAZENIA_PODZIAL_PIERWSZY', 'WAZENIA_TYP_WAGI')
          INTO :N
    DO
        EXECUTE STATEMENT 'ALTER TRIGGER ' || N || ' INACTIVE';
END^

SET TERM ; ^

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE I INTEGER;
BEGIN
    IF (EXISTS(SELECT 1 FROM TYPY_WAZEN T WHERE T.ID = 0)
        OR NOT EXISTS(SELECT 1 FROM TYPY_WAZEN T WHERE T.ID = 1)) THEN
        EXIT;
    -- A receipt assigned to every type said so with 0 or NULL: NULL alone now.
    UPDATE KWITY K SET K.ID_TYP_WAZENIA = NULL WHERE K.ID_TYP_WAZENIA = 0;
    I = 1;
    WHILE (I <= 4) DO
    BEGIN
        UPDATE TYPY_WAZEN T SET T.ID = :I - 1, T.POZYCJA = IIF(T.POZYCJA = :I, :I - 1, T.POZYCJA)
         WHERE T.ID = :I;
        UPDATE WAZENIA W SET W.TYP_KWITU = :I - 1 WHERE W.TYP_KWITU = :I;
        UPDATE KARTY K SET K.PRZYJECIE_WYDANIE = :I - 1 WHERE K.PRZYJECIE_WYDANIE = :I;
        UPDATE KWITY K SET K.ID_TYP_WAZENIA = :I - 1 WHERE K.ID_TYP_WAZENIA = :I;
        UPDATE UMOWY U SET U.TYP_WAZENIA = :I - 1 WHERE U.TYP_WAZENIA = :I;
        UPDATE VL_UMOWY_CENY C SET C.TYP_WAZENIA = :I - 1 WHERE C.TYP_WAZENIA = :I;
        I = I + 1;
    END
END^

SET TERM ; ^

SET TERM ^ ;

-- The triggers a database has by then (a fresh one has none yet: they come with the
-- definitions after the steps).
EXECUTE BLOCK AS
DECLARE N VARCHAR(63);
BEGIN
    FOR SELECT TRIM(T.RDB$TRIGGER_NAME) FROM RDB$TRIGGERS T
         WHERE T.RDB$TRIGGER_NAME IN ('WAZENIA_DATA_MODYFIKACJI', 'WAZENIA_MAGAZYN_AIUD', 'WAZENIA_MAGAZYN_BIU', 'WAZENIA_MAGAZYN_ID_BIU', 'WAZENIA_PODZIAL_PIERWSZY', 'WAZENIA_TYP_WAGI')
          INTO :N
    DO
        EXECUTE STATEMENT 'ALTER TRIGGER ' || N || ' ACTIVE';
END^

SET TERM ; ^
