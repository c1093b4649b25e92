<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>BaseMap</name>
    <message>
        <source>The base map is damaged (offset %1).</source>
        <translation>底图文件已损坏（位置 %1）。</translation>
    </message>
    <message>
        <source>The base map is no Merrowin base map.</source>
        <translation>底图文件不是 Merrowin 的底图。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>无法打开文件“%1”：%2</translation>
    </message>
    <message>
        <source>No base map file (basemap.bin) was found.</source>
        <translation>找不到底图文件（basemap.bin）。</translation>
    </message>
</context>
<context>
    <name>CoordinateReport</name>
    <message>
        <source>经度为空</source>
        <translation>经度为空</translation>
    </message>
    <message>
        <source>纬度为空</source>
        <translation>纬度为空</translation>
    </message>
    <message>
        <source>经度“%1”不是坐标</source>
        <translation>经度“%1”不是坐标</translation>
    </message>
    <message>
        <source>纬度“%1”不是坐标</source>
        <translation>纬度“%1”不是坐标</translation>
    </message>
    <message>
        <source>经度 %1 超出 -180～180</source>
        <translation>经度 %1 超出 -180～180</translation>
    </message>
    <message>
        <source>纬度 %1 超出 -90～90</source>
        <translation>纬度 %1 超出 -90～90</translation>
    </message>
    <message>
        <source>经纬度可能颠倒</source>
        <translation>经纬度可能颠倒</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>第 %1 行（%2）：%3</source>
        <translation>第 %1 行（%2）：%3</translation>
    </message>
    <message>
        <source>以下 %1 条记录的坐标有问题，已按原样写入：</source>
        <translation>以下 %1 条记录的坐标有问题，已按原样写入：</translation>
    </message>
    <message>
        <source>……另有 %1 条</source>
        <translation>……另有 %1 条</translation>
    </message>
    <message>
        <source>以下 %1 条记录的坐标有问题，没有写入：</source>
        <translation>以下 %1 条记录的坐标有问题，没有写入：</translation>
    </message>
    <message>
        <source>已将 %1 个点从 %2 转换为 WGS-84，最大偏移 %3 米</source>
        <translation>已将 %1 个点从 %2 转换为 WGS-84，最大偏移 %3 米</translation>
    </message>
</context>
<context>
    <name>FailureDetails</name>
    <message>
        <source>its zip directory cannot be read</source>
        <translation>它的 zip 目录无法读取</translation>
    </message>
    <message>
        <source>the zip member %1 cannot be inflated</source>
        <translation>zip 成员 %1 无法解压</translation>
    </message>
    <message>
        <source>the zip member %1 fails its checksum</source>
        <translation>zip 成员 %1 的校验和（CRC-32）不符</translation>
    </message>
    <message>
        <source>the zip directory does not describe the member %1</source>
        <translation>zip 目录里没有成员 %1 的记载</translation>
    </message>
    <message>
        <source>the zip member %1 inflates beyond 4 GiB</source>
        <translation>zip 成员 %1 解压后超过 4 GiB</translation>
    </message>
    <message>
        <source>the zip member %1 inflates to more than 1,000 times its stored size</source>
        <translation>zip 成员 %1 解压后超过压缩大小的 1,000 倍</translation>
    </message>
    <message>
        <source>the zip member %1 has a bad local header</source>
        <translation>zip 成员 %1 的本地文件头有误</translation>
    </message>
    <message>
        <source>the workbook part %1 is missing</source>
        <translation>缺少工作簿部件 %1</translation>
    </message>
    <message>
        <source>the part %1 is missing</source>
        <translation>缺少部件 %1</translation>
    </message>
    <message>
        <source>the part %1 lists the worksheet %2, whose part is missing,</source>
        <translation>部件 %1 列出的工作表 %2 的部件不存在</translation>
    </message>
    <message>
        <source>the part %1 %2</source>
        <translation>部件 %1 %2</translation>
    </message>
    <message>
        <source>has a document type declaration</source>
        <translation>含有文档类型声明（DTD）</translation>
    </message>
    <message>
        <source>is not well-formed XML</source>
        <translation>不是格式正确的 XML</translation>
    </message>
    <message>
        <source>holds a value too large to read</source>
        <translation>含有一个大得无法读取的值</translation>
    </message>
    <message>
        <source>has an element with more than 1,000 attributes</source>
        <translation>有一个元素的属性超过 1,000 个</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>has a row whose number cannot be read</source>
        <translation>有一行的行号无法读取</translation>
    </message>
    <message>
        <source>has a row beyond row %1</source>
        <translation>有一行超出了第 %1 行</translation>
    </message>
    <message>
        <source>has a cell reference that cannot be read</source>
        <translation>有一个单元格的位置无法读取</translation>
    </message>
    <message>
        <source>has a cell beyond column %1</source>
        <translation>有一个单元格超出了第 %1 列</translation>
    </message>
    <message>
        <source>has the cell %1 twice</source>
        <translation>单元格 %1 出现了两次</translation>
    </message>
    <message>
        <source>has the cell %1 after a cell that comes later</source>
        <translation>单元格 %1 排在它后面的单元格之后</translation>
    </message>
    <message>
        <source>has a cell whose shared string number cannot be read</source>
        <translation>有一个单元格的共享字符串编号无法读取</translation>
    </message>
    <message>
        <source>has a cell that refers to a missing shared string</source>
        <translation>有一个单元格引用了不存在的共享字符串</translation>
    </message>
    <message>
        <source>repeats its cells more than %1 times</source>
        <translation>单元格重复超过 %1 次</translation>
    </message>
    <message>
        <source>has a cell longer than %1 characters</source>
        <translation>有一个单元格超过 %1 个字符</translation>
    </message>
    <message>
        <source>has a cell longer than %1 characters (row %2, column %3)</source>
        <translation>有一个单元格超过 %1 个字符（第 %2 行，第 %3 列）</translation>
    </message>
    <message>
        <source>has more than %1 rows</source>
        <translation>超过 %1 行</translation>
    </message>
    <message>
        <source>has more than %1 columns (row %2)</source>
        <translation>超过 %1 列（第 %2 行）</translation>
    </message>
    <message>
        <source>a worksheet starts outside the workbook stream</source>
        <translation>一个工作表的起点在工作簿数据之外</translation>
    </message>
    <message>
        <source>a record runs past the end of the stream</source>
        <translation>一条记录超出了数据的末尾</translation>
    </message>
    <message>
        <source>the workbook globals end before their end record</source>
        <translation>工作簿的全局数据在结束记录之前就结束了</translation>
    </message>
    <message>
        <source>a worksheet does not start where the workbook says</source>
        <translation>一个工作表的起点与工作簿所记的不符</translation>
    </message>
    <message>
        <source>a worksheet ends before its end record</source>
        <translation>一个工作表在结束记录之前就结束了</translation>
    </message>
    <message>
        <source>a cell lies beyond the last column</source>
        <translation>有一个单元格超出了最后一列</translation>
    </message>
    <message>
        <source>a cell refers to a missing shared string</source>
        <translation>有一个单元格引用了不存在的共享字符串</translation>
    </message>
    <message>
        <source>the shared-string table is cut short</source>
        <translation>共享字符串表不完整</translation>
    </message>
    <message>
        <source>a shared string is cut short</source>
        <translation>一个共享字符串不完整</translation>
    </message>
    <message>
        <source>the code page record is cut short</source>
        <translation>代码页记录不完整</translation>
    </message>
    <message>
        <source>a number format is cut short</source>
        <translation>一个数字格式不完整</translation>
    </message>
    <message>
        <source>a cell format record is cut short</source>
        <translation>一条单元格格式记录不完整</translation>
    </message>
    <message>
        <source>a sheet entry is cut short</source>
        <translation>一个工作表条目不完整</translation>
    </message>
    <message>
        <source>a formula record is cut short</source>
        <translation>一条公式记录不完整</translation>
    </message>
    <message>
        <source>a formula&apos;s text result is cut short</source>
        <translation>一个公式的文字结果不完整</translation>
    </message>
    <message>
        <source>a number run is cut short</source>
        <translation>一组连续的数字不完整</translation>
    </message>
    <message>
        <source>a cell record is cut short</source>
        <translation>一条单元格记录不完整</translation>
    </message>
    <message>
        <source>a text cell is cut short</source>
        <translation>一个文字单元格不完整</translation>
    </message>
    <message>
        <source>a number cell is cut short</source>
        <translation>一个数字单元格不完整</translation>
    </message>
    <message>
        <source>a boolean cell is cut short</source>
        <translation>一个布尔单元格不完整</translation>
    </message>
</context>
<context>
    <name>Failures</name>
    <message>
        <source>Cannot open workbook &quot;%1&quot;: %2.</source>
        <translation>无法打开工作簿“%1”：%2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in an older Excel format (Excel 4.0 or earlier); save it as an Excel 97–2003 workbook first.</source>
        <translation>“%1”是旧版 Excel 格式（Excel 4.0 或更早），请先另存为 Excel 97–2003 工作簿。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is protected by a password.</source>
        <translation>“%1”设有密码保护，无法读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2 at offset %3.</source>
        <translation>“%1”已损坏：在位置 %3 处 %2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: its workbook stream cannot be read.</source>
        <translation>“%1”已损坏：其中的工作簿数据无法读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no worksheet named sheet1 (it has no worksheets).</source>
        <translation>“%1”中没有名为 sheet1 的工作表（它没有任何工作表）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no worksheet named sheet1 (its worksheets: %2).</source>
        <translation>“%1”中没有名为 sheet1 的工作表（它的工作表有：%2）。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods).</source>
        <translation>“%1”不是 Merrowin 能读取的电子表格（.xls、.xlsx、.xlsm、.ods）。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>“%1”不是有效的整数。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. It is the workbook being converted.</source>
        <translation>不能写入“%1”：它就是正在转换的工作簿。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2.</source>
        <translation>无法创建文件“%1”：%2。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2.</source>
        <translation>无法打开文件“%1”：%2。</translation>
    </message>
    <message>
        <source>Cannot find icon file &quot;%1&quot;.</source>
        <translation>找不到图标文件“%1”。</translation>
    </message>
    <message>
        <source>Not enough memory to convert &quot;%1&quot;.</source>
        <translation>内存不足，无法转换“%1”。</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1).</source>
        <translation>不认识的图片文件扩展名（.%1）。</translation>
    </message>
    <message>
        <source>List index out of bounds (%1).</source>
        <translation>字段数超过了工作表的列数 %1。</translation>
    </message>
    <message>
        <source>The file could not be written to the end.</source>
        <translation>文件没能完整写入。</translation>
    </message>
    <message>
        <source>No workbook is open.</source>
        <translation>还没有打开工作簿。</translation>
    </message>
    <message>
        <source>Bitmap image is not valid.</source>
        <translation>位图图片无效。</translation>
    </message>
    <message>
        <source>Icon image is not valid.</source>
        <translation>图标图片无效。</translation>
    </message>
    <message>
        <source>Metafile is not valid.</source>
        <translation>图元文件无效。</translation>
    </message>
    <message>
        <source>Too many records in one worksheet.</source>
        <translation>工作表中的记录太多。</translation>
    </message>
    <message>
        <source>Too many texts in one worksheet.</source>
        <translation>工作表中的文字太多。</translation>
    </message>
    <message>
        <source>A worksheet column lies beyond the last one.</source>
        <translation>工作表中有一列超出了最后一列。</translation>
    </message>
    <message>
        <source>The field count %1 is more than the sheet&apos;s %2 columns.</source>
        <translation>字段数 %1 超过了工作表的列数 %2。</translation>
    </message>
    <message>
        <source>Sheet &quot;%1&quot; not found; the workbook has no worksheets.</source>
        <translation>找不到工作表“%1”；工作簿里没有工作表。</translation>
    </message>
    <message>
        <source>Sheet &quot;%1&quot; not found; the sheets are: %2.</source>
        <translation>找不到工作表“%1”；工作簿里的工作表有：%2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: there is no text encoding named &quot;%2&quot;.</source>
        <translation>无法读取“%1”：没有名为“%2”的文字编码。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read as %2 text: the bytes at offset %3 are not a character in it.</source>
        <translation>“%1”不能按 %2 编码读取：位置 %3 处的字节不是这种编码的字符。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not text: it holds a NUL character.</source>
        <translation>“%1”不是文本文件：其中有 NUL 字符。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2.</source>
        <translation>“%1”%2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <translation>无法读取“%1”：%2。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>无法创建文件“%1”。</translation>
    </message>
    <message>
        <source>Cannot read icon file &quot;%1&quot;: %2.</source>
        <translation>无法读取图标文件“%1”：%2。</translation>
    </message>
    <message>
        <source>Column &quot;%1&quot; not found; the columns are: %2.</source>
        <translation>找不到列“%1”；表中的列有：%2。</translation>
    </message>
    <message>
        <source>Column &quot;%1&quot; not found; the sheet has no columns.</source>
        <translation>找不到列“%1”；工作表里没有列。</translation>
    </message>
    <message>
        <source>The delimiter must be one ASCII character other than a quote or a line break.</source>
        <translation>分隔符必须是一个 ASCII 字符，并且不能是引号或换行。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. The %2 would need about %3; %4 are free on %5.</source>
        <translation>无法创建文件“%1”：这个 %2 文件大约需要 %3，而 %5 上只剩 %4 的空间。</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>KML 文件(*.kml)</source>
        <translation>KML 文件(*.kml)</translation>
    </message>
    <message>
        <source>KML 文件，UTF-8 标准格式(*.kml)</source>
        <translation>KML 文件，UTF-8 标准格式(*.kml)</translation>
    </message>
    <message>
        <source>KMZ 文件(*.kmz)</source>
        <translation>KMZ 文件(*.kmz)</translation>
    </message>
    <message>
        <source>Excel 97-2003 文件(*.xls)</source>
        <translation>Excel 97-2003 文件(*.xls)</translation>
    </message>
    <message>
        <source>Excel 文件(*.xlsx *.xlsm)</source>
        <translation>Excel 文件(*.xlsx *.xlsm)</translation>
    </message>
    <message>
        <source>OpenDocument 电子表格(*.ods)</source>
        <translation>OpenDocument 电子表格(*.ods)</translation>
    </message>
    <message>
        <source>电子表格(*.xls *.xlsx *.xlsm *.ods *.csv *.tsv *.txt)</source>
        <translation>电子表格(*.xls *.xlsx *.xlsm *.ods *.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>CSV 文件(*.csv *.tsv *.txt)</source>
        <translation>CSV 文件(*.csv *.tsv *.txt)</translation>
    </message>
</context>
<context>
    <name>MapSide</name>
    <message>
        <source>全部显示</source>
        <translation>全部显示</translation>
    </message>
    <message>
        <source>保存地图图片…</source>
        <translation>保存地图图片…</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>PNG 图片(*.png)</source>
        <translation>PNG 图片(*.png)</translation>
    </message>
    <message>
        <source>经度 %1，纬度 %2</source>
        <translation>经度 %1，纬度 %2</translation>
    </message>
    <message>
        <source>%1 %2
把地点表格转换成 KML 文件。

地图底图：Natural Earth 1:50m 自然地理图层（公有领域）
%3</source>
        <translation>%1 %2
把地点表格转换成 KML 文件。

地图底图：Natural Earth 1:50m 自然地理图层（公有领域）
%3</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>删除这条记录吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>OutputFormat</name>
    <message>
        <source>经典 KML</source>
        <translation>经典 KML</translation>
    </message>
    <message>
        <source>KML 2.0，UTF-16 编码，与早先的版本写的一样</source>
        <translation>KML 2.0，UTF-16 编码，与早先的版本写的一样</translation>
    </message>
    <message>
        <source>标准 KML</source>
        <translation>标准 KML</translation>
    </message>
    <message>
        <source>KML 2.2，UTF-8 编码，地图软件普遍能读</source>
        <translation>KML 2.2，UTF-8 编码，地图软件普遍能读</translation>
    </message>
    <message>
        <source>KMZ 压缩包</source>
        <translation>KMZ 压缩包</translation>
    </message>
    <message>
        <source>压缩的 KML，本地的自定义图标也装在里面</source>
        <translation>压缩的 KML，本地的自定义图标也装在里面</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>Metafiles</source>
        <translation>图元文件</translation>
    </message>
    <message>
        <source>Enhanced Metafiles</source>
        <translation>增强型图元文件</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>Bitmaps</source>
        <translation>位图</translation>
    </message>
    <message>
        <source>Portable Network Graphics</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部图片</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Questions</name>
    <message>
        <source>“%1”是一个电子表格。替换它，表格里的数据就没有了。仍要替换吗？</source>
        <translation>“%1”是一个电子表格。替换它，表格里的数据就没有了。仍要替换吗？</translation>
    </message>
    <message>
        <source>“%1”已经存在。要替换它吗？</source>
        <translation>“%1”已经存在。要替换它吗？</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>表格里的修改只用于转换，不会写回电子表格。放弃这些修改吗？</source>
        <translation>表格里的修改只用于转换，不会写回电子表格。放弃这些修改吗？</translation>
    </message>
    <message>
        <source>放弃修改</source>
        <translation>放弃修改</translation>
    </message>
    <message>
        <source>图标“%1”不在 KML 文件所在的文件夹“%2”里，KML 会找不到它。要把它复制过去吗？</source>
        <translation>图标“%1”不在 KML 文件所在的文件夹“%2”里，KML 会找不到它。要把它复制过去吗？</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>不复制</source>
        <translation>不复制</translation>
    </message>
    <message>
        <source>生成的文件约 %1，确定要转换吗？</source>
        <translation>生成的文件约 %1，确定要转换吗？</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>正在读取工作簿…</source>
        <translation>正在读取工作簿…</translation>
    </message>
    <message>
        <source>正在转换…</source>
        <translation>正在转换…</translation>
    </message>
    <message>
        <source>目标文件和源文件不能为空，请重试</source>
        <translation>目标文件和源文件不能为空，请重试</translation>
    </message>
    <message>
        <source>转换完毕，欢迎使用</source>
        <translation>转换完毕，欢迎使用</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>写出的文件格式</source>
        <translation>写出的文件格式</translation>
    </message>
    <message>
        <source>跳过坐标有误的记录</source>
        <translation>跳过坐标有误的记录</translation>
    </message>
    <message>
        <source>坐标为空、不是坐标、超出范围或经纬度可能颠倒的记录不写入文件</source>
        <translation>坐标为空、不是坐标、超出范围或经纬度可能颠倒的记录不写入文件</translation>
    </message>
    <message>
        <source>这些记录的坐标在表格中以浅红色标出</source>
        <translation>这些记录的坐标在表格中以浅红色标出</translation>
    </message>
    <message>
        <source>EXCEL文件</source>
        <translation>EXCEL文件</translation>
    </message>
    <message>
        <source>选择 EXCEL 文件 (Ctrl+O)</source>
        <translation>选择 EXCEL 文件 (Ctrl+O)</translation>
    </message>
    <message>
        <source>KML 文件</source>
        <translation>KML 文件</translation>
    </message>
    <message>
        <source>选择 KML 文件 (Ctrl+S)</source>
        <translation>选择 KML 文件 (Ctrl+S)</translation>
    </message>
    <message>
        <source>字段数</source>
        <translation>字段数</translation>
    </message>
    <message>
        <source>自定义图标</source>
        <translation>自定义图标</translation>
    </message>
    <message>
        <source>图标文件或网址</source>
        <translation>图标文件或网址</translation>
    </message>
    <message>
        <source>选择图标文件</source>
        <translation>选择图标文件</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>图标预览</translation>
    </message>
    <message>
        <source>转换 (Ctrl+Enter)</source>
        <translation>转换 (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>表格设置</source>
        <translation>表格设置</translation>
    </message>
    <message>
        <source>字段宽度</source>
        <translation>字段宽度</translation>
    </message>
    <message>
        <source>内容宽度</source>
        <translation>内容宽度</translation>
    </message>
    <message>
        <source>表格预览</source>
        <translation>表格预览</translation>
    </message>
    <message>
        <source>坐标有误的记录数</source>
        <translation>坐标有误的记录数</translation>
    </message>
    <message>
        <source>访问主页</source>
        <translation>访问主页</translation>
    </message>
    <message>
        <source>坐标有误的记录：%1 条</source>
        <translation>坐标有误的记录：%1 条</translation>
    </message>
    <message>
        <source>KML 生成工具---</source>
        <translation>KML 生成工具---</translation>
    </message>
    <message>
        <source>需要转换的EXCEL文件</source>
        <translation>需要转换的EXCEL文件</translation>
    </message>
    <message>
        <source>要保存的KML文件</source>
        <translation>要保存的KML文件</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>欢迎访问</source>
        <translation>欢迎访问</translation>
    </message>
    <message>
        <source>, Email:</source>
        <translation>, Email:</translation>
    </message>
    <message>
        <source>在文本框中直接输入宽度即可</source>
        <translation>在文本框中直接输入宽度即可</translation>
    </message>
    <message>
        <source>如果是网络图片，则直接复制网址；本地文件则需要拷贝到KML的同一目录，并一起打包发布</source>
        <translation>如果是网络图片，则直接复制网址；本地文件则需要拷贝到KML的同一目录，并一起打包发布</translation>
    </message>
    <message>
        <source>无法把图标复制到“%1”</source>
        <translation>无法把图标复制到“%1”</translation>
    </message>
    <message>
        <source>正在读取其余的行…</source>
        <translation>正在读取其余的行…</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::ColumnChoiceBar</name>
    <message>
        <source>坐标列</source>
        <translation>坐标列</translation>
    </message>
    <message>
        <source>描述列…</source>
        <translation>描述列…</translation>
    </message>
    <message>
        <source>地标名称所在的列</source>
        <translation>地标名称所在的列</translation>
    </message>
    <message>
        <source>经度所在的列</source>
        <translation>经度所在的列</translation>
    </message>
    <message>
        <source>纬度所在的列</source>
        <translation>纬度所在的列</translation>
    </message>
    <message>
        <source>经度和纬度同在一列，如“116.39,39.91”</source>
        <translation>经度和纬度同在一列，如“116.39,39.91”</translation>
    </message>
    <message>
        <source>经度在前</source>
        <translation>经度在前</translation>
    </message>
    <message>
        <source>纬度在前</source>
        <translation>纬度在前</translation>
    </message>
    <message>
        <source>经纬度顺序：坐标列中两个数的先后</source>
        <translation>经纬度顺序：坐标列中两个数的先后</translation>
    </message>
    <message>
        <source>名称列</source>
        <translation>名称列</translation>
    </message>
    <message>
        <source>经度列</source>
        <translation>经度列</translation>
    </message>
    <message>
        <source>纬度列</source>
        <translation>纬度列</translation>
    </message>
    <message>
        <source>顺序</source>
        <translation>顺序</translation>
    </message>
    <message>
        <source>描述表格所列的列；未选择时为前“字段数”列</source>
        <translation>描述表格所列的列；未选择时为前“字段数”列</translation>
    </message>
    <message>
        <source>描述表格不列任何列</source>
        <translation>描述表格不列任何列</translation>
    </message>
    <message>
        <source>描述表格列出：%1</source>
        <translation>描述表格列出：%1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::DatumChoice</name>
    <message>
        <source>坐标系</source>
        <translation>坐标系</translation>
    </message>
    <message>
        <source>WGS-84</source>
        <translation>WGS-84</translation>
    </message>
    <message>
        <source>GCJ-02（高德、腾讯）</source>
        <translation>GCJ-02（高德、腾讯）</translation>
    </message>
    <message>
        <source>BD-09（百度）</source>
        <translation>BD-09（百度）</translation>
    </message>
    <message>
        <source>表格中坐标所用的坐标系：取自 GPS 或谷歌地球的为 WGS-84，取自高德、腾讯地图的为 GCJ-02，取自百度地图的为 BD-09；写出前都换算为 KML 所用的 WGS-84</source>
        <translation>表格中坐标所用的坐标系：取自 GPS 或谷歌地球的为 WGS-84，取自高德、腾讯地图的为 GCJ-02，取自百度地图的为 BD-09；写出前都换算为 KML 所用的 WGS-84</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::DescriptionColumnsDialog</name>
    <message>
        <source>描述列</source>
        <translation>描述列</translation>
    </message>
    <message>
        <source>勾选的列按表中的顺序列在每个地标的描述表格中：</source>
        <translation>勾选的列按表中的顺序列在每个地标的描述表格中：</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>全不选</source>
        <translation>全不选</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::MapPanel</name>
    <message>
        <source>%1 条记录坐标有误，未显示</source>
        <translation>%1 条记录坐标有误，未显示</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::MapView</name>
    <message>
        <source>底图不可用：%1</source>
        <translation>底图不可用：%1</translation>
    </message>
    <message>
        <source>%1
经度 %2，纬度 %3</source>
        <translation>%1
经度 %2，纬度 %3</translation>
    </message>
    <message>
        <source>%1 个地点：%2</source>
        <translation>%1 个地点：%2</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::SheetChoiceBar</name>
    <message>
        <source>工作表</source>
        <translation>工作表</translation>
    </message>
    <message>
        <source>要读取的工作表</source>
        <translation>要读取的工作表</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::SheetLine</name>
    <message>
        <source>已读取工作表“%1”</source>
        <translation>已读取工作表“%1”</translation>
    </message>
    <message>
        <source>名称取自“%1”列</source>
        <translation>名称取自“%1”列</translation>
    </message>
    <message>
        <source>坐标取自“%1”列（%2）</source>
        <translation>坐标取自“%1”列（%2）</translation>
    </message>
    <message>
        <source>经度在前</source>
        <translation>经度在前</translation>
    </message>
    <message>
        <source>纬度在前</source>
        <translation>纬度在前</translation>
    </message>
    <message>
        <source>经度、纬度取自“%1”“%2”列</source>
        <translation>经度、纬度取自“%1”“%2”列</translation>
    </message>
    <message>
        <source>%1；按表头猜测：%2，%3</source>
        <translation>%1；按表头猜测：%2，%3</translation>
    </message>
    <message>
        <source>未读取工作表</source>
        <translation>未读取工作表</translation>
    </message>
    <message>
        <source>正在读取其余的行…%1%</source>
        <translation>正在读取其余的行…%1%</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::StyleRow</name>
    <message>
        <source>按此列的值把地标分入文件夹</source>
        <translation>按此列的值把地标分入文件夹</translation>
    </message>
    <message>
        <source>此列的每个值一种颜色，文档说明中列出图例</source>
        <translation>此列的每个值一种颜色，文档说明中列出图例</translation>
    </message>
    <message>
        <source>每个地标的图标取自此列：网址或本地文件</source>
        <translation>每个地标的图标取自此列：网址或本地文件</translation>
    </message>
    <message>
        <source>每个地标的时间（或时间段的开始）取自此列</source>
        <translation>每个地标的时间（或时间段的开始）取自此列</translation>
    </message>
    <message>
        <source>时间段的结束取自此列</source>
        <translation>时间段的结束取自此列</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>附在日期时间后的时区；空为不写时区</source>
        <translation>附在日期时间后的时区；空为不写时区</translation>
    </message>
    <message>
        <source>把描述表格的各列写成 GIS 软件可列出的字段</source>
        <translation>把描述表格的各列写成 GIS 软件可列出的字段</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>时区</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>样式和字段只用于 KML 标准格式和 KMZ 文件</source>
        <translation>样式和字段只用于 KML 标准格式和 KMZ 文件</translation>
    </message>
</context>
</TS>
