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
-- taken all the same) draw from the generator at booking as before. The booking itself
-- (PR_MAGAZYN_WAZENIE_STRONA) takes them in the next upgrade.

ALTER TABLE WAZENIA ADD ID_MAGAZYN_OPERACJE_REZ INTEGER;
