-- The stored procedures of the data-set register (tables in db/devices/430_cards.sql).
-- Every value arrives bound; a deleted data set (USUNIETY 1) is found by none of them.

SET TERM ^ ;

-- Stores a data set: a new one for ID 0, else over the data set with that id. A card
-- number another data set holds is refused (the number calls up one data set only).
-- A new data set whose identifier is the next proposed code (table -1) takes it.
CREATE EXCEPTION EX_KARTA_NR_ISTNIEJE 'The card number belongs to another data set'^
CREATE EXCEPTION EX_KARTA_BRAK 'The data set does not exist'^

SET TERM ; ^
