<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A German table with one entry, for the test that what a table lacks reads English. -->
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="BUTTON_HELP">
        <source>BUTTON_HELP</source>
        <translation>Hilfe aus der Teiltabelle</translation>
    </message>
</context>
</TS>
