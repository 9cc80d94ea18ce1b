-- An axle type's name holds up to 255 characters and its description up to 500, as
-- the axle-type editor takes them; the columns were narrower, so a longer name or
-- description could not be stored. Widening keeps every stored text.

ALTER TABLE OSIE_TYPY
    ALTER COLUMN NAZWA TYPE VARCHAR(255),
    ALTER COLUMN OPIS TYPE VARCHAR(500);
