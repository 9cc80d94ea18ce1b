-- The speed of the exit pass has its own column: the second weighing wrote it over the
-- speed of the entry pass, so a two-pass weighing kept only one of its two speeds.
-- A single weighing keeps the indicator's record of the vehicle tare it was weighed
-- against (its mass and time), beside the alibi number of that tare.

ALTER TABLE WAZENIA
    ADD PREDKOSC_2 DECIMAL(18, 2),
    ADD TARA_SAMOCHODU_MIERNIK DECIMAL(18, 2),
    ADD DATA_TAROWANIA_MIERNIK TIMESTAMP;
