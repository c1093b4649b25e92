<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>BaseMap</name>
    <message>
        <source>The base map is damaged (offset %1).</source>
        <translation>The base map is damaged (offset %1).</translation>
    </message>
    <message>
        <source>The base map is no Merrowin base map.</source>
        <translation>The base map is no Merrowin base map.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>No base map file (basemap.bin) was found.</source>
        <translation>No base map file (basemap.bin) was found.</translation>
    </message>
</context>
<context>
    <name>CoordinateReport</name>
    <message>
        <source>经度为空</source>
        <translation>longitude is empty</translation>
    </message>
    <message>
        <source>纬度为空</source>
        <translation>latitude is empty</translation>
    </message>
    <message>
        <source>经度“%1”不是坐标</source>
        <translation>longitude &quot;%1&quot; is not a coordinate</translation>
    </message>
    <message>
        <source>纬度“%1”不是坐标</source>
        <translation>latitude &quot;%1&quot; is not a coordinate</translation>
    </message>
    <message>
        <source>经度 %1 超出 -180～180</source>
        <translation>longitude %1 is outside -180…180</translation>
    </message>
    <message>
        <source>纬度 %1 超出 -90～90</source>
        <translation>latitude %1 is outside -90…90</translation>
    </message>
    <message>
        <source>经纬度可能颠倒</source>
        <translation>longitude and latitude look swapped</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>第 %1 行（%2）：%3</source>
        <translation>row %1 (%2): %3</translation>
    </message>
    <message>
        <source>以下 %1 条记录的坐标有问题，已按原样写入：</source>
        <translation>The coordinates of these %1 records have a problem; they were written as they are:</translation>
    </message>
    <message>
        <source>……另有 %1 条</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>以下 %1 条记录的坐标有问题，没有写入：</source>
        <translation>The coordinates of these %1 records have a problem; they were left out:</translation>
    </message>
    <message>
        <source>已将 %1 个点从 %2 转换为 WGS-84，最大偏移 %3 米</source>
        <translation>Moved %1 points from %2 onto WGS-84; the largest shift was %3 m</translation>
    </message>
</context>
<context>
    <name>FailureDetails</name>
    <message>
        <source>its zip directory cannot be read</source>
        <translation>its zip directory cannot be read</translation>
    </message>
    <message>
        <source>the zip member %1 cannot be inflated</source>
        <translation>the zip member %1 cannot be inflated</translation>
    </message>
    <message>
        <source>the zip member %1 fails its checksum</source>
        <translation>the zip member %1 fails its checksum</translation>
    </message>
    <message>
        <source>the zip directory does not describe the member %1</source>
        <translation>the zip directory does not describe the member %1</translation>
    </message>
    <message>
        <source>the zip member %1 inflates beyond 4 GiB</source>
        <translation>the zip member %1 inflates beyond 4 GiB</translation>
    </message>
    <message>
        <source>the zip member %1 inflates to more than 1,000 times its stored size</source>
        <translation>the zip member %1 inflates to more than 1,000 times its stored size</translation>
    </message>
    <message>
        <source>the zip member %1 has a bad local header</source>
        <translation>the zip member %1 has a bad local header</translation>
    </message>
    <message>
        <source>the workbook part %1 is missing</source>
        <translation>the workbook part %1 is missing</translation>
    </message>
    <message>
        <source>the part %1 is missing</source>
        <translation>the part %1 is missing</translation>
    </message>
    <message>
        <source>the part %1 lists the worksheet %2, whose part is missing,</source>
        <translation>the part %1 lists the worksheet %2, whose part is missing,</translation>
    </message>
    <message>
        <source>the part %1 %2</source>
        <translation>the part %1 %2</translation>
    </message>
    <message>
        <source>has a document type declaration</source>
        <translation>has a document type declaration</translation>
    </message>
    <message>
        <source>is not well-formed XML</source>
        <translation>is not well-formed XML</translation>
    </message>
    <message>
        <source>holds a value too large to read</source>
        <translation>holds a value too large to read</translation>
    </message>
    <message>
        <source>has an element with more than 1,000 attributes</source>
        <translation>has an element with more than 1,000 attributes</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>has a row whose number cannot be read</source>
        <translation>has a row whose number cannot be read</translation>
    </message>
    <message>
        <source>has a row beyond row %1</source>
        <translation>has a row beyond row %1</translation>
    </message>
    <message>
        <source>has a cell reference that cannot be read</source>
        <translation>has a cell reference that cannot be read</translation>
    </message>
    <message>
        <source>has a cell beyond column %1</source>
        <translation>has a cell beyond column %1</translation>
    </message>
    <message>
        <source>has the cell %1 twice</source>
        <translation>has the cell %1 twice</translation>
    </message>
    <message>
        <source>has the cell %1 after a cell that comes later</source>
        <translation>has the cell %1 after a cell that comes later</translation>
    </message>
    <message>
        <source>has a cell whose shared string number cannot be read</source>
        <translation>has a cell whose shared string number cannot be read</translation>
    </message>
    <message>
        <source>has a cell that refers to a missing shared string</source>
        <translation>has a cell that refers to a missing shared string</translation>
    </message>
    <message>
        <source>repeats its cells more than %1 times</source>
        <translation>repeats its cells more than %1 times</translation>
    </message>
    <message>
        <source>has a cell longer than %1 characters</source>
        <translation>has a cell longer than %1 characters</translation>
    </message>
    <message>
        <source>has a cell longer than %1 characters (row %2, column %3)</source>
        <translation>has a cell longer than %1 characters (row %2, column %3)</translation>
    </message>
    <message>
        <source>has more than %1 rows</source>
        <translation>has more than %1 rows</translation>
    </message>
    <message>
        <source>has more than %1 columns (row %2)</source>
        <translation>has more than %1 columns (row %2)</translation>
    </message>
    <message>
        <source>a worksheet starts outside the workbook stream</source>
        <translation>a worksheet starts outside the workbook stream</translation>
    </message>
    <message>
        <source>a record runs past the end of the stream</source>
        <translation>a record runs past the end of the stream</translation>
    </message>
    <message>
        <source>the workbook globals end before their end record</source>
        <translation>the workbook globals end before their end record</translation>
    </message>
    <message>
        <source>a worksheet does not start where the workbook says</source>
        <translation>a worksheet does not start where the workbook says</translation>
    </message>
    <message>
        <source>a worksheet ends before its end record</source>
        <translation>a worksheet ends before its end record</translation>
    </message>
    <message>
        <source>a cell lies beyond the last column</source>
        <translation>a cell lies beyond the last column</translation>
    </message>
    <message>
        <source>a cell refers to a missing shared string</source>
        <translation>a cell refers to a missing shared string</translation>
    </message>
    <message>
        <source>the shared-string table is cut short</source>
        <translation>the shared-string table is cut short</translation>
    </message>
    <message>
        <source>a shared string is cut short</source>
        <translation>a shared string is cut short</translation>
    </message>
    <message>
        <source>the code page record is cut short</source>
        <translation>the code page record is cut short</translation>
    </message>
    <message>
        <source>a number format is cut short</source>
        <translation>a number format is cut short</translation>
    </message>
    <message>
        <source>a cell format record is cut short</source>
        <translation>a cell format record is cut short</translation>
    </message>
    <message>
        <source>a sheet entry is cut short</source>
        <translation>a sheet entry is cut short</translation>
    </message>
    <message>
        <source>a formula record is cut short</source>
        <translation>a formula record is cut short</translation>
    </message>
    <message>
        <source>a formula&apos;s text result is cut short</source>
        <translation>a formula&apos;s text result is cut short</translation>
    </message>
    <message>
        <source>a number run is cut short</source>
        <translation>a number run is cut short</translation>
    </message>
    <message>
        <source>a cell record is cut short</source>
        <translation>a cell record is cut short</translation>
    </message>
    <message>
        <source>a text cell is cut short</source>
        <translation>a text cell is cut short</translation>
    </message>
    <message>
        <source>a number cell is cut short</source>
        <translation>a number cell is cut short</translation>
    </message>
    <message>
        <source>a boolean cell is cut short</source>
        <translation>a boolean cell is cut short</translation>
    </message>
</context>
<context>
    <name>Failures</name>
    <message>
        <source>Cannot open workbook &quot;%1&quot;: %2.</source>
        <translation>Cannot open workbook &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in an older Excel format (Excel 4.0 or earlier); save it as an Excel 97–2003 workbook first.</source>
        <translation>&quot;%1&quot; is in an older Excel format (Excel 4.0 or earlier); save it as an Excel 97–2003 workbook first.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is protected by a password.</source>
        <translation>&quot;%1&quot; is protected by a password.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2 at offset %3.</source>
        <translation>&quot;%1&quot; is damaged: %2 at offset %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: its workbook stream cannot be read.</source>
        <translation>&quot;%1&quot; is damaged: its workbook stream cannot be read.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no worksheet named sheet1 (it has no worksheets).</source>
        <translation>&quot;%1&quot; has no worksheet named sheet1 (it has no worksheets).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no worksheet named sheet1 (its worksheets: %2).</source>
        <translation>&quot;%1&quot; has no worksheet named sheet1 (its worksheets: %2).</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods).</source>
        <translation>&quot;%1&quot; is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>&apos;%1&apos; is not a valid integer value.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. It is the workbook being converted.</source>
        <translation>Cannot create file &quot;%1&quot;. It is the workbook being converted.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2.</source>
        <translation>Cannot create file &quot;%1&quot;. %2.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2.</source>
        <translation>Cannot open file &quot;%1&quot;. %2.</translation>
    </message>
    <message>
        <source>Cannot find icon file &quot;%1&quot;.</source>
        <translation>Cannot find icon file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Not enough memory to convert &quot;%1&quot;.</source>
        <translation>Not enough memory to convert &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1).</source>
        <translation>Unknown picture file extension (.%1).</translation>
    </message>
    <message>
        <source>List index out of bounds (%1).</source>
        <translation>The field count is more than the sheet&apos;s %1 columns.</translation>
    </message>
    <message>
        <source>The file could not be written to the end.</source>
        <translation>The file could not be written to the end.</translation>
    </message>
    <message>
        <source>No workbook is open.</source>
        <translation>No workbook is open.</translation>
    </message>
    <message>
        <source>Bitmap image is not valid.</source>
        <translation>Bitmap image is not valid.</translation>
    </message>
    <message>
        <source>Icon image is not valid.</source>
        <translation>Icon image is not valid.</translation>
    </message>
    <message>
        <source>Metafile is not valid.</source>
        <translation>Metafile is not valid.</translation>
    </message>
    <message>
        <source>Too many records in one worksheet.</source>
        <translation>Too many records in one worksheet.</translation>
    </message>
    <message>
        <source>Too many texts in one worksheet.</source>
        <translation>Too many texts in one worksheet.</translation>
    </message>
    <message>
        <source>A worksheet column lies beyond the last one.</source>
        <translation>A worksheet column lies beyond the last one.</translation>
    </message>
    <message>
        <source>The field count %1 is more than the sheet&apos;s %2 columns.</source>
        <translation>The field count %1 is more than the sheet&apos;s %2 columns.</translation>
    </message>
    <message>
        <source>Sheet &quot;%1&quot; not found; the workbook has no worksheets.</source>
        <translation>Sheet &quot;%1&quot; not found; the workbook has no worksheets.</translation>
    </message>
    <message>
        <source>Sheet &quot;%1&quot; not found; the sheets are: %2.</source>
        <translation>Sheet &quot;%1&quot; not found; the sheets are: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: there is no text encoding named &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; cannot be read: there is no text encoding named &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read as %2 text: the bytes at offset %3 are not a character in it.</source>
        <translation>&quot;%1&quot; cannot be read as %2 text: the bytes at offset %3 are not a character in it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not text: it holds a NUL character.</source>
        <translation>&quot;%1&quot; is not text: it holds a NUL character.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2.</source>
        <translation>&quot;%1&quot; %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <translation>&quot;%1&quot; cannot be read: %2.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>Cannot create file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot read icon file &quot;%1&quot;: %2.</source>
        <translation>Cannot read icon file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Column &quot;%1&quot; not found; the columns are: %2.</source>
        <translation>Column &quot;%1&quot; not found; the columns are: %2.</translation>
    </message>
    <message>
        <source>Column &quot;%1&quot; not found; the sheet has no columns.</source>
        <translation>Column &quot;%1&quot; not found; the sheet has no columns.</translation>
    </message>
    <message>
        <source>The delimiter must be one ASCII character other than a quote or a line break.</source>
        <translation>The delimiter must be one ASCII character other than a quote or a line break.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. The %2 would need about %3; %4 are free on %5.</source>
        <translation>Cannot create file &quot;%1&quot;. The %2 would need about %3; %4 are free on %5.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>KML 文件(*.kml)</source>
        <translation>KML file (*.kml)</translation>
    </message>
    <message>
        <source>KML 文件，UTF-8 标准格式(*.kml)</source>
        <translation>KML file, standard UTF-8 form (*.kml)</translation>
    </message>
    <message>
        <source>KMZ 文件(*.kmz)</source>
        <translation>KMZ file (*.kmz)</translation>
    </message>
    <message>
        <source>Excel 97-2003 文件(*.xls)</source>
        <translation>Excel 97-2003 files (*.xls)</translation>
    </message>
    <message>
        <source>Excel 文件(*.xlsx *.xlsm)</source>
        <translation>Excel files (*.xlsx *.xlsm)</translation>
    </message>
    <message>
        <source>OpenDocument 电子表格(*.ods)</source>
        <translation>OpenDocument spreadsheets (*.ods)</translation>
    </message>
    <message>
        <source>电子表格(*.xls *.xlsx *.xlsm *.ods *.csv *.tsv *.txt)</source>
        <translation>Spreadsheets (*.xls *.xlsx *.xlsm *.ods *.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>CSV 文件(*.csv *.tsv *.txt)</source>
        <translation>CSV files (*.csv *.tsv *.txt)</translation>
    </message>
</context>
<context>
    <name>MapSide</name>
    <message>
        <source>全部显示</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>保存地图图片…</source>
        <translation>Save map picture…</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>PNG 图片(*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>经度 %1，纬度 %2</source>
        <translation>longitude %1, latitude %2</translation>
    </message>
    <message>
        <source>%1 %2
把地点表格转换成 KML 文件。

地图底图：Natural Earth 1:50m 自然地理图层（公有领域）
%3</source>
        <translation>%1 %2
Turns a spreadsheet of places into a KML file.

Base map: Natural Earth 1:50m physical layers (public domain)
%3</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Delete record?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>OutputFormat</name>
    <message>
        <source>经典 KML</source>
        <translation>Classic KML</translation>
    </message>
    <message>
        <source>KML 2.0，UTF-16 编码，与早先的版本写的一样</source>
        <translation>KML 2.0 in UTF-16, as earlier versions wrote it</translation>
    </message>
    <message>
        <source>标准 KML</source>
        <translation>Standard KML</translation>
    </message>
    <message>
        <source>KML 2.2，UTF-8 编码，地图软件普遍能读</source>
        <translation>KML 2.2 in UTF-8, which map programs commonly read</translation>
    </message>
    <message>
        <source>KMZ 压缩包</source>
        <translation>KMZ archive</translation>
    </message>
    <message>
        <source>压缩的 KML，本地的自定义图标也装在里面</source>
        <translation>Zipped KML that carries a local custom icon too</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>Metafiles</source>
        <translation>Metafiles</translation>
    </message>
    <message>
        <source>Enhanced Metafiles</source>
        <translation>Enhanced Metafiles</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>Bitmaps</source>
        <translation>Bitmaps</translation>
    </message>
    <message>
        <source>Portable Network Graphics</source>
        <translation>Portable Network Graphics</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All pictures</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Questions</name>
    <message>
        <source>“%1”是一个电子表格。替换它，表格里的数据就没有了。仍要替换吗？</source>
        <translation>&quot;%1&quot; is a spreadsheet. Replacing it destroys its data. Replace it anyway?</translation>
    </message>
    <message>
        <source>“%1”已经存在。要替换它吗？</source>
        <translation>&quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>表格里的修改只用于转换，不会写回电子表格。放弃这些修改吗？</source>
        <translation>The changes made in the grid are used only for converting and are not written back to the spreadsheet. Discard them?</translation>
    </message>
    <message>
        <source>放弃修改</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>图标“%1”不在 KML 文件所在的文件夹“%2”里，KML 会找不到它。要把它复制过去吗？</source>
        <translation>The icon &quot;%1&quot; is not in the KML file&apos;s folder &quot;%2&quot;, so the KML will not find it. Copy it there?</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>不复制</source>
        <translation>Don&apos;t copy</translation>
    </message>
    <message>
        <source>生成的文件约 %1，确定要转换吗？</source>
        <translation>The file made will take about %1. Convert anyway?</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>正在读取工作簿…</source>
        <translation>Reading the workbook…</translation>
    </message>
    <message>
        <source>正在转换…</source>
        <translation>Converting…</translation>
    </message>
    <message>
        <source>目标文件和源文件不能为空，请重试</source>
        <translation>Choose both the spreadsheet and the output file, then try again</translation>
    </message>
    <message>
        <source>转换完毕，欢迎使用</source>
        <translation>Converted. Thank you for using Merrowin</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>写出的文件格式</source>
        <translation>The form of the file written</translation>
    </message>
    <message>
        <source>跳过坐标有误的记录</source>
        <translation>Skip bad rows</translation>
    </message>
    <message>
        <source>坐标为空、不是坐标、超出范围或经纬度可能颠倒的记录不写入文件</source>
        <translation>Records whose coordinates are empty, not coordinates, out of range or look swapped are left out of the file</translation>
    </message>
    <message>
        <source>这些记录的坐标在表格中以浅红色标出</source>
        <translation>Their coordinates are marked light red in the grid</translation>
    </message>
    <message>
        <source>EXCEL文件</source>
        <translation>Workbook</translation>
    </message>
    <message>
        <source>选择 EXCEL 文件 (Ctrl+O)</source>
        <translation>Choose the spreadsheet (Ctrl+O)</translation>
    </message>
    <message>
        <source>KML 文件</source>
        <translation>KML file</translation>
    </message>
    <message>
        <source>选择 KML 文件 (Ctrl+S)</source>
        <translation>Choose the KML file (Ctrl+S)</translation>
    </message>
    <message>
        <source>字段数</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>自定义图标</source>
        <translation>Own icon</translation>
    </message>
    <message>
        <source>图标文件或网址</source>
        <translation>Icon file or address</translation>
    </message>
    <message>
        <source>选择图标文件</source>
        <translation>Choose the icon file</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>Icon preview</translation>
    </message>
    <message>
        <source>转换 (Ctrl+Enter)</source>
        <translation>Convert (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>表格设置</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>字段宽度</source>
        <translation>Field width</translation>
    </message>
    <message>
        <source>内容宽度</source>
        <translation>Value width</translation>
    </message>
    <message>
        <source>表格预览</source>
        <translation>Sheet preview</translation>
    </message>
    <message>
        <source>坐标有误的记录数</source>
        <translation>Records with bad coordinates</translation>
    </message>
    <message>
        <source>访问主页</source>
        <translation>Visit the home page</translation>
    </message>
    <message>
        <source>坐标有误的记录：%1 条</source>
        <translation>Records with bad coordinates: %1</translation>
    </message>
    <message>
        <source>KML 生成工具---</source>
        <translation>KML maker---</translation>
    </message>
    <message>
        <source>需要转换的EXCEL文件</source>
        <translation>The spreadsheet to convert</translation>
    </message>
    <message>
        <source>要保存的KML文件</source>
        <translation>The KML file to save</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>欢迎访问</source>
        <translation>Welcome to </translation>
    </message>
    <message>
        <source>, Email:</source>
        <translation>, email: </translation>
    </message>
    <message>
        <source>在文本框中直接输入宽度即可</source>
        <translation>Type the widths into the boxes</translation>
    </message>
    <message>
        <source>如果是网络图片，则直接复制网址；本地文件则需要拷贝到KML的同一目录，并一起打包发布</source>
        <translation>For a picture on the web, paste its address; a local file must be copied into the KML file&apos;s folder and shipped with it (a KMZ packs it)</translation>
    </message>
    <message>
        <source>无法把图标复制到“%1”</source>
        <translation>Cannot copy the icon to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>正在读取其余的行…</source>
        <translation>Reading the remaining rows…</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::ColumnChoiceBar</name>
    <message>
        <source>坐标列</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>描述列…</source>
        <translation>Columns…</translation>
    </message>
    <message>
        <source>地标名称所在的列</source>
        <translation>The column of the placemarks&apos; names</translation>
    </message>
    <message>
        <source>经度所在的列</source>
        <translation>The column of the longitudes</translation>
    </message>
    <message>
        <source>纬度所在的列</source>
        <translation>The column of the latitudes</translation>
    </message>
    <message>
        <source>经度和纬度同在一列，如“116.39,39.91”</source>
        <translation>Longitude and latitude in one column, as &quot;116.39,39.91&quot;</translation>
    </message>
    <message>
        <source>经度在前</source>
        <translation>longitude first</translation>
    </message>
    <message>
        <source>纬度在前</source>
        <translation>latitude first</translation>
    </message>
    <message>
        <source>经纬度顺序：坐标列中两个数的先后</source>
        <translation>Order: which of the two numbers in the coordinates column comes first</translation>
    </message>
    <message>
        <source>名称列</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>经度列</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>纬度列</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>顺序</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>描述表格所列的列；未选择时为前“字段数”列</source>
        <translation>The columns the description table lists; until chosen, the first &quot;Fields&quot; columns</translation>
    </message>
    <message>
        <source>描述表格不列任何列</source>
        <translation>The description table lists no column</translation>
    </message>
    <message>
        <source>描述表格列出：%1</source>
        <translation>The description table lists: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>merrowin::ui::DatumChoice</name>
    <message>
        <source>坐标系</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>WGS-84</source>
        <translation>WGS-84</translation>
    </message>
    <message>
        <source>GCJ-02（高德、腾讯）</source>
        <translation>GCJ-02 (Amap, Tencent)</translation>
    </message>
    <message>
        <source>BD-09（百度）</source>
        <translation>BD-09 (Baidu)</translation>
    </message>
    <message>
        <source>表格中坐标所用的坐标系：取自 GPS 或谷歌地球的为 WGS-84，取自高德、腾讯地图的为 GCJ-02，取自百度地图的为 BD-09；写出前都换算为 KML 所用的 WGS-84</source>
        <translation>The datum of the sheet&apos;s coordinates: WGS-84 from GPS or Google Earth, GCJ-02 from Amap or Tencent Maps, BD-09 from Baidu Maps; all are converted to the WGS-84 that KML uses before they are written</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::DescriptionColumnsDialog</name>
    <message>
        <source>描述列</source>
        <translation>Description columns</translation>
    </message>
    <message>
        <source>勾选的列按表中的顺序列在每个地标的描述表格中：</source>
        <translation>The columns ticked are listed in each placemark&apos;s description table, in the sheet&apos;s order:</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>Select none</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::MapPanel</name>
    <message>
        <source>%1 条记录坐标有误，未显示</source>
        <translation>%1 records with bad coordinates are not shown</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::MapView</name>
    <message>
        <source>底图不可用：%1</source>
        <translation>Base map unavailable: %1</translation>
    </message>
    <message>
        <source>%1
经度 %2，纬度 %3</source>
        <translation>%1
longitude %2, latitude %3</translation>
    </message>
    <message>
        <source>%1 个地点：%2</source>
        <translation>%1 places: %2</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::SheetChoiceBar</name>
    <message>
        <source>工作表</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>要读取的工作表</source>
        <translation>The worksheet to read</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::SheetLine</name>
    <message>
        <source>已读取工作表“%1”</source>
        <translation>Read the worksheet &quot;%1&quot;</translation>
    </message>
    <message>
        <source>名称取自“%1”列</source>
        <translation>names from the column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>坐标取自“%1”列（%2）</source>
        <translation>coordinates from the column &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>经度在前</source>
        <translation>longitude first</translation>
    </message>
    <message>
        <source>纬度在前</source>
        <translation>latitude first</translation>
    </message>
    <message>
        <source>经度、纬度取自“%1”“%2”列</source>
        <translation>longitude and latitude from the columns &quot;%1&quot; and &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1；按表头猜测：%2，%3</source>
        <translation>%1; guessed from the header: %2, %3</translation>
    </message>
    <message>
        <source>未读取工作表</source>
        <translation>No worksheet read</translation>
    </message>
    <message>
        <source>正在读取其余的行…%1%</source>
        <translation>Reading the remaining rows… %1%</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::StyleRow</name>
    <message>
        <source>按此列的值把地标分入文件夹</source>
        <translation>One folder of placemarks for each value of this column</translation>
    </message>
    <message>
        <source>此列的每个值一种颜色，文档说明中列出图例</source>
        <translation>One colour for each value of this column, listed in the document&apos;s description</translation>
    </message>
    <message>
        <source>每个地标的图标取自此列：网址或本地文件</source>
        <translation>Each placemark&apos;s icon from this column: a web address or a local file</translation>
    </message>
    <message>
        <source>每个地标的时间（或时间段的开始）取自此列</source>
        <translation>Each placemark&apos;s time (or the start of its time span) from this column</translation>
    </message>
    <message>
        <source>时间段的结束取自此列</source>
        <translation>The end of each time span from this column</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>附在日期时间后的时区；空为不写时区</source>
        <translation>The time zone added to date-times; empty for none</translation>
    </message>
    <message>
        <source>把描述表格的各列写成 GIS 软件可列出的字段</source>
        <translation>Write the description table&apos;s columns as fields that GIS programs list</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>Time end</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>样式和字段只用于 KML 标准格式和 KMZ 文件</source>
        <translation>Style and fields are for standard KML and KMZ files only</translation>
    </message>
</context>
</TS>
