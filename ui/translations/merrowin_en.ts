<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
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
        <source>电子表格(*.xls *.xlsx *.xlsm *.ods)</source>
        <translation>Spreadsheets (*.xls *.xlsx *.xlsm *.ods)</translation>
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
</TS>
