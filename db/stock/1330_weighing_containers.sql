-- The container a weighing was made with, recorded when the weighing is stored (a
-- first weighing too, which records no movement yet): the container editor of its
-- second weighing starts with it.
CREATE TABLE WAZENIA_KONTENER (
    ID_WAZENIA    INTEGER NOT NULL PRIMARY KEY REFERENCES WAZENIA (ID) ON DELETE CASCADE,
    ID_OPAKOWANIA INTEGER NOT NULL REFERENCES OPAKOWANIA (ID_OPAKOWANIA));
