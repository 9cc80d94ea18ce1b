-- A weighing's stock operation is written with the weighing's first record and filled
-- in at its second weighing (WAZENIA_MAGAZYN_AIUD), so the second weighing's commit
-- writes no index page of the operations: the key and the store product stay, and so
-- must the entry of the operations' period index. That index therefore orders a store
-- product's operations by month (OKRES, year * 100 + month of DATA_OPERACJI, kept by
-- MAGAZYN_OPERACJE_BIU) rather than by the moment: a weighing that leaves in the month
-- it came in keeps its entry. Readers of a period bound the month and then the moment.

ALTER TABLE MAGAZYN_OPERACJE ADD OKRES INTEGER DEFAULT 0 NOT NULL;
UPDATE MAGAZYN_OPERACJE O
   SET O.OKRES = EXTRACT(YEAR FROM O.DATA_OPERACJI) * 100 + EXTRACT(MONTH FROM O.DATA_OPERACJI);
CREATE INDEX IX_MAG_OPER_MP_OKRES ON MAGAZYN_OPERACJE (ID_MAGAZYN_PRODUKT, OKRES, ID);
DROP INDEX IX_MAG_OPER_MP_DATA;
