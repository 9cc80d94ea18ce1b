-- The packaging lines of a weighing part: pieces of a packaging kind (not a
-- container) taken by the customer and returned, written with the weighing in the
-- store's own transaction. A part's lines are written anew each time the part is
-- stored (first, second or single weighing); container movements stay as they are.

CREATE EXCEPTION EX_OPAK_BRAK_OPAKOWANIA 'No such packaging';
